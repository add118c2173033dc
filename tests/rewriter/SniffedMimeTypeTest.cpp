/*
 * Checks that SniffedMimeType chooses a type from the content alone: by signature for pictures, by
 * an opening tag or comment for HTML, and otherwise as plain text or binary data.
 */
#include <gtest/gtest.h>

#include <string>

#include "Shared/src/Protocol/SniffedMimeType.h"

namespace {

TEST(SniffedMimeType, TellsPagesPicturesTextAndBinaryDataApart) {
    struct Case {
        std::string bytes;
        const char* mimeType;
    };
    // The lengths given to std::string keep zero bytes: the PNG case is the 8-byte signature and
    // two zeros, 10 in all. A zero at offset 2 makes data binary, but the control byte at offset
    // 600 goes unseen, so that text stays plain.
    const Case cases[] = {
        {"<html><head><meta name=\"HandheldFriendly\" content=\"True\"><title>Document not available</title>",
         "text/html"},
        {"\r\n  <!DOCTYPE html>\n<p>x", "text/html"},
        {"<HTML>", "text/html"},
        {"<p class=\"x\">", "text/html"},
        {"<!-- a comment -->", "text/html"},
        {"<html", "text/plain"},    // nothing after the tag's name
        {"<htmlx>", "text/plain"},  // another tag
        {"<pre>text</pre>", "text/plain"},
        {"GIF87a\x03\x00", "image/gif"},
        {"GIF89a", "image/gif"},
        {std::string("\x89PNG\r\n\x1A\n\0\0", 10), "image/png"},
        {"\xFF\xD8\xFF\xE0", "image/jpeg"},
        {"plain words\r\n\tand more", "text/plain"},
        {"", "text/plain"},
        {std::string("ab\0cd", 5), "application/octet-stream"},
        {std::string(600, 'a') + '\x01', "text/plain"},  // beyond what is looked at
    };
    for (const Case& c : cases)
        EXPECT_EQ(SniffedMimeType(c.bytes), c.mimeType) << c.bytes;
}

}  // namespace
