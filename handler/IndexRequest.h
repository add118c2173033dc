#pragma once
// Serving "kiv:index": the program activation its query may ask for, then
// the page of the module store's channels in the user's order.

#include <string_view>

#include "handler/RequestAnswer.h"

void ServeIndex(std::string_view path, RequestAnswer& answer);
