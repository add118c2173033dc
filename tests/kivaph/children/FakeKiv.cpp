// Stands for Kiv when the handler starts it: claims Kiv's window class,
// waits (at most half a minute) for the first message posted to it and
// writes its number to the file "posted" beside the program.

#include <fstream>
#include <string>

#include "Platform/Process/ModulePath.h"
#include "Platform/WindowMessages/WindowClassReceiver.h"
#include "WinLib2/Text.h"

int main() {
    Platform::WindowClassReceiver window;
    std::uint32_t posted = 0;
    Win::ErrorHolder err;
    window.Open(
        u"KivClass", [&posted](const Platform::WindowMessage& message) { posted = message.message; }, err);
    if (err)
        return 1;
    for (int i = 0; i < 300 && posted == 0; ++i)
        window.WaitAndDispatch(100);
    std::ofstream(Win::ToNarrow(Platform::ExecutableFolder()) + "/posted") << posted;
    return posted == 0 ? 1 : 0;
}
