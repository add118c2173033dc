#pragma once
// What the test protocol library answers, for the tests that drive it. The
// library serves the class of kKivaphClassId with fixed answers:
//   kiv:index                          an HTML index page with a picture and a channel link
//   kiv:pic.gif, kiv:/0000002A/site.test/pic.gif   a 3 x 2 GIF picture
//   kiv:/0000002A/site.test/page.html  an HTML page with the relative picture "pic.gif"
//   kiv:/0000002A/site.test/a          redirected to b, which is redirected to page.html
//   kiv:/loop                          redirected to itself 10 times, then "Not here"
//   kiv:/big                           kBigSize bytes of text/plain
//   kiv:/broken                        Read fails after the first 10 bytes
//   kiv:/stalling                      Read answers S_OK without bytes, for ever
//   kiv:/failed                        ReportResult with E_FAIL
//   anything else                      a "Not here" page without a MIME type
// A verb other than GET gets E_FAIL from Start, with nothing reported.
// Every call it receives is written to a log that KivTestProtocolLog gives.

#include <cstddef>

inline constexpr const char* kIndexTitle = "Test index";
inline constexpr const char* kPageTitle = "Stored page";
inline constexpr std::size_t kBigSize = 40000;
inline constexpr unsigned char kTestPicture[] = {0x47, 0x49, 0x46, 0x38, 0x37, 0x61, 0x03, 0x00, 0x02, 0x00,
                                                 0x80, 0x00, 0x00, 0x20, 0x40, 0x60, 0xFF, 0xFF, 0xFF, 0x2C,
                                                 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x02, 0x00, 0x00, 0x02,
                                                 0x04, 0x04, 0x08, 0x10, 0x28, 0x00, 0x3B};

// The library's log: one line per call, e.g. "Start kiv:index verb 0",
// "Read", "Terminate", "Release 0", "DllCanUnloadNow S_OK".
using KivTestProtocolLogFunction = const char* (*)();
using KivTestProtocolClearLogFunction = void (*)();
inline constexpr const char* kLogFunctionName = "KivTestProtocolLog";
inline constexpr const char* kClearLogFunctionName = "KivTestProtocolClearLog";
