// kivbrowser [address]: the browser that reads kiv: addresses, on
// "kiv:index" when no address is given. A second start hands its address to
// the browser that runs and ends.

#include <QApplication>
#include <QWebEngineProfile>
#include <cstdio>
#include <memory>
#include <string>

#include "Platform/Base/PlatformErrors.h"
#include "Platform/Process/ModulePath.h"
#include "Shared/src/Protocol/BrowserAddress.h"
#include "Shared/src/Protocol/ProtocolClient.h"
#include "Shared/src/Protocol/ProtocolLibrary.h"
#include "WinLib2/Text.h"
#include "browser/BrowserCache.h"
#include "browser/BrowserProfile.h"
#include "browser/BrowserWindow.h"
#include "browser/BrowserWindowClass.h"
#include "browser/EngineSandbox.h"
#include "browser/KivScheme.h"
#include "browser/KivSchemeHandler.h"

namespace {

// The first argument that is no engine switch, else "kiv:index".
QString AddressArgument(const QStringList& arguments) {
    // For "kivbrowser --no-sandbox kiv:index" the switch is passed over and "kiv:index" is
    // returned.
    for (qsizetype at = 1; at < arguments.size(); ++at)
        if (!arguments[at].startsWith(QLatin1Char('-')))
            return arguments[at];
    return QStringLiteral("kiv:index");
}

void Warn(const char* what, const Win::ErrorHolder& err) {
    std::fprintf(stderr, "kivbrowser: %s\n%s\n", what, Win::ToNarrow(err.Text()).c_str());
}

// Kivaph as the registry names it, registered from the program's own folder
// when it names none.
void LoadKivaph(ProtocolLibrary& library, Win::ErrorHolder& err) {
    // The fallback registration, which expects the library in the same folder as the program.
    ProtocolRegistration beside{kKivaphClassId, Platform::ExecutableFolder() + u"/" + kKivaphLibraryName};
    LoadRegisteredProtocol(library, kKivScheme, beside, err);
}

}  // namespace

int main(int argc, char** argv) {
    // Asked before any Qt object is made, so a refusal ends with a plain message and exit code 1.
    if (std::string refusal = SandboxRefusal(argc, argv); !refusal.empty()) {
        std::fprintf(stderr, "%s\n", refusal.c_str());
        return 1;
    }
    // The switches, the scheme and the shared OpenGL contexts must all be settled before the
    // application object is made; the engine and Qt do not pick them up properly afterwards.
    PassSandboxArgument(argc, argv);
    RegisterKivScheme();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QString address = AddressArgument(application.arguments());

    BrowserWindowClass windowClass;
    Win::ErrorHolder err;
    // Needs the application object, as the claim makes a socket notifier that works through its
    // event loop.
    windowClass.Claim(err);
    // Only a class held by another browser leads to a handover. If that fails too, this process
    // warns and goes on as a browser of its own.
    if (err && err.Holds(Platform::kWindowClassTaken) && HandOverToRunningBrowser(address))
        return 0;
    if (err)
        Warn("other programs will not find this browser", err);
    // Clears a failed claim, so that the check after LoadKivaph sees only that call's error.
    err.Release();

    // The order of the declarations from here on matters, as locals are destroyed in reverse: the
    // window goes before its profile, the profile before the handler, the handler before the
    // client, and the client before the library whose factory it uses.
    ProtocolLibrary library;
    LoadKivaph(library, err);
    std::unique_ptr<ProtocolClient> client;
    if (err)
        Warn("the kiv: handler is not available", err);
    else
        client = std::make_unique<ProtocolClient>(*library.Factory());
    // Without a client the handler gets null and the load error's text, which it shows for each
    // kiv: request.
    KivSchemeHandler handler(client.get(), QString::fromStdU16String(err.Text()));

    QString dataFolder = BrowserDataFolder();
    // A failure costs only the published path; the browser still runs with this folder.
    if (!PublishBrowserCacheFolder(dataFolder))
        std::fprintf(stderr, "kivbrowser: failed to record the cache folder of %s\n", qPrintable(dataFolder));
    std::unique_ptr<QWebEngineProfile> profile(MakeBrowserProfile(dataFolder, &handler, nullptr));

    BrowserWindow window(profile.get());
    // Connected before the first Open, so that the start address is recorded as well.
    QObject::connect(&window, &BrowserWindow::AddressChanged,
                     [](const QString& shown) { WriteBrowserAddress(shown.toStdU16String()); });
    windowClass.Serve(&window);
    window.show();
    window.Open(UrlOfAddress(address));
    return application.exec();
}
