#pragma once
// Serving a stored object's request path ("/" ID "/" KEY): the object
// reader finds the key in the channel (or, when the key is not stored and
// escapes bytes above 127, the key with those bytes written out), stored
// redirections are reported and followed within the same channel, and the
// object is served with its stored MIME type, a style sheet with its
// references rewritten into the store; anything missing gets the Document
// not available page.

#include <string>
#include <string_view>

#include "handler/RequestAnswer.h"

class KivDb;

// Redirections followed in one request before the chain counts as broken,
// so that a cycle of stored redirections ends.
inline constexpr int kMostRedirections = 16;

void ServeStoredObject(std::string_view path, const KivDb& db, RequestAnswer& answer);
