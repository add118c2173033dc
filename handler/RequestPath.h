#pragma once
// From a kiv: URL to what the handler serves: the request path (the URL
// without scheme, net location and fragment), the branch it dispatches to,
// and the channel and store key of a stored object's path. Values only;
// thread-safe.

#include <cstdint>
#include <string>
#include <string_view>

#include "Shared/src/Channel/ChannelId.h"

// The URL after link-value escaping, reduced to its path, then ";" and the
// parameters, then "?" and the query, in 8-bit text: kiv:index?a=1#top
// gives "index?a=1". A URL the code page cannot express gives "".
std::string RequestPath(std::u16string_view url);

enum class RequestKind { eIndex, ePicture, eStoredObject, eNotAvailable };

// First match wins: "index" first (any case), a picture name (any case), a
// "/" path longer than 10 characters, anything else.
RequestKind KindOfRequest(std::string_view path);

// The resource number of a picture's request path; 0 for any other path.
int PictureResource(std::string_view path);

struct StoredObjectAddress {
    ChannelId id = 0;
    std::string key;
};

// Splits a stored object's path "/" ID "/" KEY. Without a second "/" the
// identifier is 0 and the key empty.
StoredObjectAddress SplitStoredPath(std::string_view path);

// A leading hexadecimal number: an optional "+", then digits of either case
// up to the first other character; none give 0, more than 32 bits give
// 0xFFFFFFFF.
ChannelId LeadingHexIdentifier(std::string_view text);
