// Holds a window class until it is killed (at most a minute).
// Usage: winmsg_Holder CLASS
// Exit code: 1 when the class cannot be claimed, 0 after the minute.

#include "Platform/WindowMessages/WindowClassReceiver.h"
#include "WinLib2/Text.h"

int main(int argc, char** argv) {
    if (argc != 2)
        return 4;
    Platform::WindowClassReceiver receiver;
    Win::ErrorHolder err;
    receiver.Open(Win::ToWide(argv[1]), nullptr, err);
    if (err)
        return 1;
    for (int second = 0; second < 60; ++second)
        receiver.WaitAndDispatch(1000);
    return 0;
}
