/*
 * Settings are equal when kind and exact name both match.
 */
#include "Kiv/src/AutoSync/ConnectionSetting.h"

bool operator==(const ConnectionSetting& a, const ConnectionSetting& b) {
    return a.kind == b.kind && a.name == b.name;
}
