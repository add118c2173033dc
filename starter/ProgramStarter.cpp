/*
 * Builds a program's path from the folder, has LocateProgram resolve it and starts it detached
 * with a single argument.
 */
#include "starter/ProgramStarter.h"

#include "Platform/Process/ChildProcess.h"
#include "Platform/Process/ProgramNames.h"

namespace starter {
namespace {

// Lets the program run on alone, as closing its handles does.
void Start(const std::u16string& path, std::u16string_view argument) {
    Win::ErrorHolder ignored;
    Platform::StartProgram(path, {std::u16string(argument)}, ignored).Detach();
}

}  // namespace

void ProgramStarter::StartKiv(std::u16string_view word) const {
    if (_folder.empty())
        return;
    Start(Platform::LocateProgram(_folder + u"/Kiv.exe"), word);
}

void ProgramStarter::StartBrowser(std::u16string_view url) const {
    // Without a folder the bare name is used, so the browser is still tried where StartKiv gives
    // up.
    std::u16string browser = _folder.empty() ? u"iexplore.exe" : _folder + u"/iexplore.exe";
    Start(Platform::LocateProgram(browser), url);
}

}  // namespace starter
