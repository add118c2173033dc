#pragma once
// The objects the store's crash test child writes, so that the test can
// tell which generation a data file holds and whether it is whole.

#include <string>

namespace test {

inline std::string ChildObjectUrl(int generation, int i) {
    return "http://a.example/g" + std::to_string(generation) + "/o" + std::to_string(i);
}

inline std::string ChildObjectBody(int generation, int i) {
    std::string body = "<html>generation " + std::to_string(generation) + " object " + std::to_string(i);
    while (body.size() < 6000)
        body += " <p>filler " + std::to_string(body.size() * (i + 1)) + "</p>";
    return body;
}

}  // namespace test
