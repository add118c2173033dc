/*
 * Drives ChannelOrder through the registry and in memory, comparing the resulting identifier
 * sequences. StoreOrder plants raw values under the Kiv key, so that Load meets data which Save
 * did not write, and Ids turns an order into a vector for comparison. One test goes through KivDb
 * instead, to check a broken stored order against what ChannelEnumerator lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataFileBytes.h"
#include "Shared/src/Store/ChannelEnumerator.h"
#include "Shared/src/Store/ChannelOrder.h"
#include "Shared/src/Store/KivDb.h"
#include "StoreFixture.h"
#include "WinLib2/Registry.h"

namespace {

using Order = test::StoreTest;

std::vector<ChannelId> Ids(const ChannelOrder& order) {
    std::vector<ChannelId> ids;
    for (std::size_t i = 0; i < order.Size(); ++i)
        ids.push_back(order[i]);
    return ids;
}

// Count and data are set independently, so a caller can store a pair that disagrees.
void StoreOrder(std::uint32_t count, const std::string& data) {
    Win::SimpleKey key;
    ASSERT_NE(key.Create(Win::Registry::kLocalMachine, Win::kKivKey), Win::KeyCreation::eFailed);
    key.SetNumber(u"Order Count", count);
    key.SetBytes(u"Order Data", data.data(), data.size());
}

TEST_F(Order, LoadsTheIdentifiersWhenCountAndBytesAgree) {
    ChannelOrder order;
    order.Load();
    EXPECT_EQ(order.Size(), 0u) << "no values";
    StoreOrder(3, test::Le32(3) + test::Le32(1) + test::Le32(0x1A));
    order.Load();
    EXPECT_EQ(Ids(order), (std::vector<ChannelId>{3, 1, 0x1A}));

    // At four bytes an identifier, a count of 3 needs 12 bytes but gets 8, and a count of 1 needs
    // 4 but gets 8. The order still holds three identifiers when the first case loads, so size 0
    // also shows that a refused load drops the old content.
    struct Case {
        const char* what;
        std::uint32_t count;
        std::string data;
    } wrong[] = {
        {"data shorter than the count", 3, test::Le32(3) + test::Le32(1)},
        {"data longer than the count", 1, test::Le32(3) + test::Le32(1)},
        {"a count no store could have", 0xFFFFFFFF, test::Le32(3)},
    };
    for (const Case& c : wrong) {
        StoreOrder(c.count, c.data);
        order.Load();
        EXPECT_EQ(order.Size(), 0u) << c.what;
    }
}

TEST_F(Order, SavingWritesTheCountAndFourBytesPerIdentifier) {
    Win::ErrorHolder err;
    ChannelOrder order;
    // The second identifier has four different bytes, so a wrong byte order shows: it must be
    // stored as 04 03 02 01.
    for (ChannelId id : {2u, 0x01020304u})
        order.Append(id, err);
    order.Save();
    Win::SimpleKey key;
    ASSERT_TRUE(key.Open(Win::Registry::kLocalMachine, Win::kKivKey));
    std::uint32_t count = 0;
    EXPECT_TRUE(key.QueryNumber(u"Order Count", count));
    EXPECT_EQ(count, 2u);
    std::string data(8, '\0');
    EXPECT_TRUE(key.QueryBytes(u"Order Data", data.data(), data.size()));
    EXPECT_EQ(data, test::Le32(2) + test::Le32(0x01020304));

    ChannelOrder loaded;
    loaded.Load();
    EXPECT_EQ(Ids(loaded), Ids(order));
}

TEST_F(Order, ReconcilingKeepsPresentEntriesAndAppendsNewOnes) {
    Win::ErrorHolder err;
    ChannelOrder order;
    for (ChannelId id : {3u, 9u, 1u, 3u})
        order.Append(id, err);
    // 9 is not among the present identifiers and goes, 3 stays once at its first place, and 2 and
    // 4 follow in the order given.
    order.Reconcile({1, 2, 3, 4}, err);
    EXPECT_FALSE(err);
    EXPECT_EQ(Ids(order), (std::vector<ChannelId>{3, 1, 2, 4}));
}

TEST_F(Order, ABrokenStoredOrderBecomesTheEnumerationOrder) {
    Win::ErrorHolder err;
    KivDb db;
    for (int i = 0; i < 3; ++i)
        db.CreateChannel(Channel(u"c"), err);
    // Stored after the channels are created, so that the Load below meets these values: a count of
    // 3 with bytes for two.
    StoreOrder(3, test::Le32(3) + test::Le32(2));
    std::lock_guard<std::mutex> hold(db.Order().Lock());
    db.Order().Load();
    db.ReconcileOrder(err);
    ASSERT_EQ(db.Order().Size(), 3u);
    std::vector<ChannelId> listed;
    for (ChannelEnumerator channels(db.DataFolder()); !channels.AtEnd(); channels.Next())
        listed.push_back(channels.Id());
    EXPECT_EQ(Ids(db.Order()), listed);
}

TEST_F(Order, MovesAtTheEdgesChangeNothing) {
    Win::ErrorHolder err;
    ChannelOrder order;
    for (ChannelId id : {1u, 2u, 3u})
        order.Append(id, err);
    order.MoveUp(0);
    order.MoveDown(2);
    EXPECT_EQ(Ids(order), (std::vector<ChannelId>{1, 2, 3}));
    order.MoveUp(2);
    EXPECT_EQ(Ids(order), (std::vector<ChannelId>{1, 3, 2}));
    order.MoveDown(0);
    EXPECT_EQ(Ids(order), (std::vector<ChannelId>{3, 1, 2}));
    order.Reverse();
    EXPECT_EQ(Ids(order), (std::vector<ChannelId>{2, 1, 3}));
    order.Remove(1);
    EXPECT_EQ(Ids(order), (std::vector<ChannelId>{2, 3}));
}

TEST_F(Order, PrecedenceFollowsTheFirstOfTheTwoMet) {
    Win::ErrorHolder err;
    ChannelOrder order;
    for (ChannelId id : {5u, 7u})
        order.Append(id, err);
    // With 5 before 7 in the order, 5 precedes the unlisted 9 but not the reverse. Two unlisted
    // identifiers give true, and an identifier does not precede itself.
    struct Case {
        ChannelId a, b;
        bool precedes;
    } cases[] = {
        {5, 7, true}, {7, 5, false}, {5, 9, true}, {9, 5, false}, {8, 9, true}, {5, 5, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(order.Precedes(c.a, c.b), c.precedes) << c.a << " before " << c.b;
}

}  // namespace
