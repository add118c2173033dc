/*
 * Runs the program from its arguments to its exit code. The arguments become one text, which is
 * offered to a running instance first; only when none takes it are the window system, the classes
 * and the main window set up and the message loop run. Errors travel up in one holder, and RunKiv
 * alone shows them.
 */
#include "Kiv/src/App/KivEntry.h"

#include "Kiv/src/App/CommandBoxes.h"
#include "Kiv/src/Dialogs/WarningBox.h"
#include "Kiv/src/App/MainController.h"
#include "Kiv/src/App/RelayedCommandLine.h"
#include "Kiv/src/ListView/ListClasses.h"
#include "WinLib2/Text.h"
#include "WinLib2/Window/Maker.h"
#include "WinLib2/Window/MsgLoop.h"
#include "WinLib2/Window/SimpleClass.h"

namespace {

int RunMainWindow(const std::u16string& commandLine, Win::ErrorHolder& err) {
    RegisterKivClasses(err);
    if (err)
        return -1;
    MainControllerFactory factory(commandLine);
    Win::Dow window = CreateMainWindow(factory, err);
    if (err)
        return -1;
    Win::MsgLoop loop(window);
    return loop.Pump(err);
}

bool IsAutoSyncWord(const std::u16string& word) {
    return word.size() >= 8 && Win::EqualNoCase(std::u16string_view(word).substr(0, 8), u"AutoSync");
}

}  // namespace

void RegisterKivClasses(Win::ErrorHolder& err) {
    // The main class is registered last, so finding it means that the list classes were registered
    // too. Moving it forward would break this test after a partial failure.
    if (Win::IsClassRegistered(kMainWindowClass))
        return;
    RegisterListClasses(err);
    if (err)
        return;
    Win::SimpleClass mainClass(kMainWindowClass);
    mainClass.SetDblClks();
    mainClass.Register(err);
}

Win::Dow CreateMainWindow(Win::ControllerFactory& factory, Win::ErrorHolder& err) {
    Win::TopMaker maker(kMainWindowClass);
    maker.SetTitle(u"Larkvale");
    maker.SetPosition(Win::WindowSystem::WorkArea());
    return maker.Create(factory, err);
}

std::u16string ProgramCommandLine(const std::vector<std::u16string>& arguments) {
    std::u16string rest;
    for (std::size_t i = 1; i < arguments.size(); ++i)
        rest += (i > 1 ? u" " : u"") + arguments[i];
    if (arguments.empty())
        return {};
    // The arguments AutoSync, My, Profile become AutoSync "My Profile", the form that
    // AutoSyncProfileName can read. A rest that already holds a quote is left as it is, so that
    // quotes are not doubled.
    bool quoteName = arguments.size() > 1 && IsAutoSyncWord(arguments[0]) && rest.find(u'"') == std::u16string::npos;
    if (quoteName)
        return arguments[0] + u" \"" + rest + u"\"";
    return arguments.size() > 1 ? arguments[0] + u" " + rest : arguments[0];
}

int RunKiv(int argc, char** argv) {
    std::vector<std::u16string> arguments;
    // Starts at 1 to leave out the program's own name; ProgramCommandLine expects the first real
    // word at index 0.
    for (int i = 1; i < argc; ++i)
        arguments.push_back(Win::ToWide(argv[i]));
    std::u16string commandLine = ProgramCommandLine(arguments);
    if (RelayToRunningInstance(commandLine))
        return 0;
    Win::WindowSystem windowSystem(argc, argv);
    Win::ErrorHolder err;
    int code = RunMainWindow(commandLine, err);
    if (err) {
        // Shown while windowSystem still exists, and without an owner, since the main window may
        // never have been created.
        ShowWarning(Win::Dow(), err.Text(), u"Windows exception");
        return -1;
    }
    return code;
}
