#pragma once
// The maker's texts that the handler's generated pages carry: the notice
// line under the status pages and the index page, and the address of the
// maker's channel portal. Settings of the build; constants.

inline constexpr char kMakerNotice[] = "&copy; 2026 Larkvale";
inline constexpr char kPortalAddress[] = "larkvale.example/channels";
