/*
 * Runs three rounds of twelve kivctl add processes against one data folder and checks that the
 * adds of a round get distinct identifiers and that no channel is lost. All the processes of a
 * round are started before the first is waited for, so that they overlap.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "KivctlFixture.h"

namespace {

// Many kivctl add started at the same instant: each gets an identifier of
// its own, and every channel is listed under its own name.
TEST(KivctlConcurrentAdd, AddsAtTheSameInstantNeverShareAnIdentifier) {
    constexpr int kAdders = 12;
    test::KivctlFixture kivctl;
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<test::ChildProgram>> adders;
        for (int i = 0; i < kAdders; ++i) {
            std::string name = "r" + std::to_string(round) + "n" + std::to_string(i);
            adders.push_back(std::make_unique<test::ChildProgram>(
                "kivctl", std::vector<std::string>{"add", name + ".test", name},
                test::ChildPipes{.output = true, .errors = true}));
        }
        std::set<std::string> ids;
        // Output is read after Wait, when the program has printed its identifier. Equal
        // identifiers collapse in the set and make it smaller than the number of adders.
        for (auto& adder : adders) {
            EXPECT_EQ(adder->Wait(), 0) << adder->Errors();
            ids.insert(adder->Output());
        }
        EXPECT_EQ(ids.size(), std::size_t(kAdders)) << "round " << round;
    }
    std::string list = kivctl.Run({"list"}).output;
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < kAdders; ++i) {
            std::string name = "r" + std::to_string(round) + "n" + std::to_string(i);
            // The tabs on both sides keep r0n1 from being found inside r0n10 or r0n11.
            EXPECT_NE(list.find("\t" + name + "\t"), std::string::npos) << name << " missing in\n" << list;
        }
}

}  // namespace
