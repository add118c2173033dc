// Another process of the same user, for the registry tests. Commands:
//   [wait-for FILE] set-text KEY NAME TEXT
//   [wait-for FILE] expect-text KEY NAME TEXT   (exit 2 when it differs)
//   [wait-for FILE] fill KEY PREFIX COUNT       (numbers PREFIX0.. = 0..)
//   [wait-for FILE] protect SECRET OUTFILE      (writes the protected form)
// Exit 0 on success, 1 when an operation failed, 64 for bad arguments.

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "WinLib2/Registry.h"
#include "WinLib2/Secret.h"
#include "WinLib2/Text.h"

namespace {

constexpr int kBadArguments = 64;

// Lets the parent start several peers and release them at one moment.
bool WaitForFile(const std::string& path) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (access(path.c_str(), F_OK) != 0) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

int SetText(const std::vector<std::string>& a) {
    Win::SimpleKey key;
    if (key.Create(Win::Registry::kLocalMachine, Win::ToWide(a[1])) == Win::KeyCreation::eFailed)
        return 1;
    return key.SetText(Win::ToWide(a[2]), Win::ToWide(a[3])) ? 0 : 1;
}

int ExpectText(const std::vector<std::string>& a) {
    Win::SimpleKey key;
    std::u16string text;
    if (!key.Open(Win::Registry::kLocalMachine, Win::ToWide(a[1])) || !key.QueryText(Win::ToWide(a[2]), text))
        return 1;
    return text == Win::ToWide(a[3]) ? 0 : 2;
}

int Fill(const std::vector<std::string>& a) {
    int count = std::stoi(a[3]);
    for (int i = 0; i < count; ++i) {
        Win::SimpleKey key;
        if (key.Create(Win::Registry::kLocalMachine, Win::ToWide(a[1])) == Win::KeyCreation::eFailed ||
            !key.SetNumber(Win::ToWide(a[2] + std::to_string(i)), static_cast<std::uint32_t>(i)))
            return 1;
    }
    return 0;
}

int Protect(const std::vector<std::string>& a) {
    std::u16string stored = Win::ProtectSecret(Win::ToWide(a[1]));
    if (stored.empty())
        return 1;
    std::ofstream out(a[2], std::ios::binary);
    out << Win::ToNarrow(stored);
    return out.good() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> a(argv + 1, argv + argc);
    if (a.size() >= 2 && a[0] == "wait-for") {
        if (!WaitForFile(a[1]))
            return 1;
        a.erase(a.begin(), a.begin() + 2);
    }
    if (a.size() == 4 && a[0] == "set-text")
        return SetText(a);
    if (a.size() == 4 && a[0] == "expect-text")
        return ExpectText(a);
    if (a.size() == 4 && a[0] == "fill")
        return Fill(a);
    if (a.size() == 3 && a[0] == "protect")
        return Protect(a);
    return kBadArguments;
}
