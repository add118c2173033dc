/*
 * Checks how errors are made, held, compared and handed on. RaiseSystemError puts a
 * SystemException with text of its own into an ErrorHolder, while RaiseFixedError puts in the
 * address of a constant FixedException, so the two differ in how they are cloned and told apart. A
 * holder keeps its error until Move, HandOut or Release empties it.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "Base/Exception.h"
#include "Platform/Base/SystemError.h"
#include "WinLib2/CoreErrors.h"

namespace {

std::u16string TextOf(const Win::ErrorHolder& err) {
    return err.Text();
}

TEST(SystemException, AppendsTheSystemTextAfterTheMessage) {
    Win::ErrorHolder err;
    RaiseSystemError(err, u"File::Open: failed to open, create or overwrite a file", ENOENT);
    EXPECT_EQ(TextOf(err),
              u"File::Open: failed to open, create or overwrite a file\n\nThe system tells us:\nNo such file "
              u"or directory");
}

TEST(SystemException, CodeWithoutSystemTextGivesTheMessageAlone) {
    Win::ErrorHolder err;
    RaiseSystemError(err, u"message", 987654);
    EXPECT_EQ(TextOf(err), u"message");
    // The holder still has the first error, so this also shows that raising again replaces it.
    // Code 0 adds no system part.
    RaiseSystemError(err, u"zero", 0);
    EXPECT_EQ(TextOf(err), u"zero");
}

TEST(SystemException, LongMessageIsCutAt511CharactersWithoutSystemPart) {
    // The whole text holds at most 511 characters. With 510 one place is left, taken by the first
    // character of the system part; with 511 or 600 nothing of that part fits.
    for (std::size_t length : {510u, 511u, 600u}) {
        std::u16string message(length, u'x');
        Win::ErrorHolder err;
        RaiseSystemError(err, message.c_str(), ENOENT);
        std::u16string text = TextOf(err);
        if (length >= 511) {
            EXPECT_EQ(text, std::u16string(511, u'x'));
        } else {
            EXPECT_EQ(text.size(), 511u);
            EXPECT_EQ(text.substr(0, 510), message);
        }
    }
}

// Only line ends at the very end are dropped, so the one between the two words stays. A text of
// nothing but line ends counts as none, and then the introducing words are left out too.
TEST(SystemException, SystemTextIsAppendedWithoutItsLineEndsAndOnlyWhenThereIsSome) {
    struct Case {
        std::u16string_view systemText;
        std::u16string_view expected;
    } cases[] = {
        {u"Permission denied\r\n", u"m\n\nThe system tells us:\nPermission denied"},
        {u"two\nlines\n\n", u"m\n\nThe system tells us:\ntwo\nlines"},
        {u"\r\n", u"m"},
        {u"", u"m"},
    };
    for (const Case& c : cases) {
        Win::SystemException ex(u"m", c.systemText);
        EXPECT_EQ(std::u16string_view(ex.Text()), c.expected);
    }
}

TEST(FixedException, HoldsTellsTheObjectApartNotTheText) {
    // The text equals that of kReadXFailed but the object is another one, so Holds has to compare
    // addresses.
    static constexpr Win::FixedException kSameText{u"File::ReadX: unexpected end of file"};
    Win::ErrorHolder err;
    Win::RaiseFixedError(err, Win::kReadXFailed);
    EXPECT_EQ(err.Get(), &Win::kReadXFailed);
    EXPECT_TRUE(err.Holds(Win::kReadXFailed));
    EXPECT_FALSE(err.Holds(kSameText));
    EXPECT_EQ(TextOf(err), kSameText.Text());
    err.Release();
    EXPECT_FALSE(err);
    EXPECT_FALSE(err.Holds(Win::kReadXFailed));
    EXPECT_EQ(Win::kReadXFailed.Text(), std::u16string(u"File::ReadX: unexpected end of file"));
}

TEST(Exception, CloneOfFixedIsTheSameObjectAndOfSystemAnEqualCopy) {
    Win::ErrorHolder fixed, fixedClone;
    Win::RaiseFixedError(fixed, Win::kOutOfMemory);
    fixed.Get()->Clone(fixedClone);
    // A fixed exception is a constant that outlives its holders, so both can point to it.
    EXPECT_EQ(fixedClone.Get(), fixed.Get());

    Win::ErrorHolder system, systemClone;
    RaiseSystemError(system, u"message", EACCES);
    system.Get()->Clone(systemClone);
    EXPECT_NE(systemClone.Get(), system.Get());
    EXPECT_EQ(TextOf(systemClone), TextOf(system));
}

TEST(ErrorHolder, MoveTakesTheErrorAndEmptiesTheSource) {
    Win::ErrorHolder from, to;
    RaiseSystemError(from, u"first", 0);
    const Win::Exception* object = from.Get();
    to.Move(from);
    EXPECT_FALSE(from);
    EXPECT_EQ(to.Get(), object);
    // Moving a holder into itself must keep the error rather than release it first.
    to.Move(to);
    EXPECT_EQ(to.Get(), object);
    Win::ErrorHolder handed;
    to.HandOut(handed);
    EXPECT_FALSE(to);
    EXPECT_EQ(handed.Get(), object);
}

}  // namespace
