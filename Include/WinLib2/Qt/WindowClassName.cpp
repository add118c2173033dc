// A window's class name for other processes: the receiver of the class's
// socket, watched by the event loop, hands each message to the window as
// a posted message.

#include <QSocketNotifier>
#include <memory>

#include "Platform/WindowMessages/WindowClassReceiver.h"
#include "WinLib2/Window/Shell.h"

namespace Win {

struct WindowClassName::Receiver {
    Platform::WindowClassReceiver receiver;
    std::unique_ptr<QSocketNotifier> notifier;
};

WindowClassName::~WindowClassName() {
    delete _receiver;
}

void WindowClassName::Claim(std::u16string_view className, Dow window, ErrorHolder& err) {
    delete _receiver;
    _receiver = nullptr;
    auto claim = std::make_unique<Receiver>();
    claim->receiver.Open(
        className,
        [window](const Platform::WindowMessage& message) {
            window.Post(message.message, static_cast<std::uintptr_t>(message.wParam),
                        static_cast<std::intptr_t>(message.lParam));
        },
        err);
    if (err)
        return;
    claim->notifier = std::make_unique<QSocketNotifier>(claim->receiver.Descriptor(), QSocketNotifier::Read);
    Platform::WindowClassReceiver* receiver = &claim->receiver;
    QObject::connect(claim->notifier.get(), &QSocketNotifier::activated,
                     [receiver] { receiver->DispatchWaiting(); });
    _receiver = claim.release();
}

}  // namespace Win
