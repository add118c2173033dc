#pragma once
// The test protocol library (protocol/TestProtocol.h) loaded as the browser
// loads a handler, with its call log at hand. Reusable by any test that
// wants a handler of kiv: with fixed answers.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Platform/Library/SharedLibrary.h"
#include "Shared/src/Protocol/ProtocolLibrary.h"
#include "TestSupport.h"
#include "protocol/TestProtocol.h"

namespace test {

inline std::u16string TestProtocolPath() {
    return Win::ToWide(ProgramPath("libkivtestprotocol.so"));
}

inline ProtocolRegistration TestProtocolRegistration() {
    return {kKivaphClassId, TestProtocolPath()};
}

// Reads the library's log through a load of its own.
class TestProtocolLog {
public:
    TestProtocolLog() {
        Win::ErrorHolder err;
        _library.Load(TestProtocolPath(), err);
        EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
    }
    void Clear() const {
        if (auto clear = reinterpret_cast<KivTestProtocolClearLogFunction>(Symbol(kClearLogFunctionName)))
            clear();
    }
    // The log's lines, each run of equal lines given once.
    std::vector<std::string> Lines() const {
        auto text = reinterpret_cast<KivTestProtocolLogFunction>(Symbol(kLogFunctionName));
        if (!text)
            return {};
        std::istringstream log(text());
        std::vector<std::string> lines;
        for (std::string line; std::getline(log, line);)
            if (lines.empty() || lines.back() != line)
                lines.push_back(line);
        return lines;
    }

private:
    void* Symbol(const char* name) const {
        void* symbol = _library.Symbol(name);
        EXPECT_NE(symbol, nullptr) << name;
        return symbol;
    }
    Platform::SharedLibrary _library;
};

}  // namespace test
