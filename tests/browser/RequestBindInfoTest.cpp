/*
 * Checks the bind information that a protocol object asks for in Start: the verb for a request
 * method, and how much of the caller's BINDINFO is written. The caller states the record's size in
 * cbSize, and fields beyond that size must stay as they were. Records are prefilled with a marker,
 * so a skipped write can be told from a written zero.
 */
#include <gtest/gtest.h>

#include "Shared/src/Protocol/ComReference.h"
#include "Shared/src/Protocol/RequestBindInfo.h"
#include "WinLib2/Text.h"

namespace {

constexpr DWORD kUntouched = 0xA5A5A5A5;

BINDINFO Sentinels(ULONG size) {
    BINDINFO info{};
    info.cbSize = size;
    info.dwBindVerb = kUntouched;
    info.dwOptions = kUntouched;
    return info;
}

TEST(RequestBindInfo, FillsTheVerbAndLeavesTheRestOfTheRecordEmpty) {
    ComReference<RequestBindInfo> bindInfo(RequestBindInfo::Create("GET"));
    BINDINFO info = Sentinels(sizeof(BINDINFO));
    DWORD flags = kUntouched;
    ASSERT_EQ(bindInfo->GetBindInfo(&flags, &info), S_OK);
    EXPECT_EQ(flags, 0u);
    EXPECT_EQ(info.cbSize, sizeof(BINDINFO));
    EXPECT_EQ(info.dwBindVerb, static_cast<DWORD>(BINDVERB_GET));
    // The marker has become zero: with the full size, fields without a value are cleared and not
    // skipped.
    EXPECT_EQ(info.dwOptions, 0u);
    EXPECT_EQ(info.szCustomVerb, nullptr);
    ReleaseBindInfo(&info);
}

TEST(RequestBindInfo, ChecksTheRecordSizeAndFillsNoMoreThanItSays) {
    ComReference<RequestBindInfo> bindInfo(RequestBindInfo::Create("POST"));
    DWORD flags = 0;
    // The last size is one byte short of the least accepted one, which pins the limit exactly.
    for (ULONG tooSmall : {0u, 4u, kLeastBindInfoSize - 1}) {
        BINDINFO info = Sentinels(tooSmall);
        EXPECT_EQ(bindInfo->GetBindInfo(&flags, &info), E_INVALIDARG) << tooSmall;
        EXPECT_EQ(info.dwBindVerb, kUntouched) << tooSmall;
    }
    BINDINFO info = Sentinels(kLeastBindInfoSize);
    ASSERT_EQ(bindInfo->GetBindInfo(&flags, &info), S_OK);
    EXPECT_EQ(info.cbSize, kLeastBindInfoSize);
    EXPECT_EQ(info.dwBindVerb, static_cast<DWORD>(BINDVERB_POST));
    // The least size ends before dwOptions, so the marker there must survive.
    EXPECT_EQ(info.dwOptions, kUntouched);

    EXPECT_EQ(bindInfo->GetBindInfo(nullptr, &info), E_INVALIDARG);
    EXPECT_EQ(bindInfo->GetBindInfo(&flags, nullptr), E_INVALIDARG);
}

TEST(RequestBindInfo, AnOtherMethodTravelsAsCustomVerbWithItsText) {
    ComReference<RequestBindInfo> bindInfo(RequestBindInfo::Create("DELETE"));
    BINDINFO info = Sentinels(sizeof(BINDINFO));
    DWORD flags = 0;
    ASSERT_EQ(bindInfo->GetBindInfo(&flags, &info), S_OK);
    EXPECT_EQ(info.dwBindVerb, static_cast<DWORD>(BINDVERB_CUSTOM));
    ASSERT_NE(info.szCustomVerb, nullptr);
    EXPECT_EQ(Win::ToNarrow(info.szCustomVerb), "DELETE");
    // The verb's text belongs to whoever asked for the record, who gives it back with this call.
    ReleaseBindInfo(&info);
    EXPECT_EQ(info.szCustomVerb, nullptr);
}

TEST(RequestBindInfo, AnswersOnlyItsOwnInterfaces) {
    ComReference<RequestBindInfo> bindInfo(RequestBindInfo::Create("GET"));
    for (const IID* iid : {&IID_IUnknown, &IID_IInternetBindInfo}) {
        void* out = nullptr;
        ASSERT_EQ(bindInfo->QueryInterface(*iid, &out), S_OK);
        EXPECT_EQ(out, static_cast<IInternetBindInfo*>(bindInfo.Get()));
        // Gives back the reference that the successful query added.
        bindInfo->Release();
    }
    // Starts non-null, so the check below proves that a refused query clears the pointer.
    void* out = &out;
    EXPECT_EQ(bindInfo->QueryInterface(IID_IInternetProtocol, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
}

}  // namespace
