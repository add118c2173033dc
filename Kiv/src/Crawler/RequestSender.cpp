/*
 * Runs blocking sends and reads on a worker thread while the caller waits with a time limit.
 * Perform fills the shared Worker, signals requestEvent and waits for completionEvent; Run makes
 * the call and signals back. After a time-out the call is still under way, so _late keeps its
 * transfer and no further call may start until Recover has interrupted it. Recover either gets the
 * same worker back or abandons it and starts another. Stop is expected before destruction.
 */
#include "Kiv/src/Crawler/RequestSender.h"

#include <atomic>
#include <cstring>
#include <optional>
#include <system_error>
#include <vector>

#include "Kiv/src/Crawler/AutoResetEvent.h"
#include "Platform/Base/Assert.h"
#include "Platform/MessageBox/MessageBox.h"

// Everything the worker thread touches. The thread holds it too, so that an
// abandoned worker never uses freed memory. The operation fields are written
// by the caller before requestEvent and by the worker before completionEvent;
// the events order every access.
struct RequestSender::Worker {
    AutoResetEvent requestEvent;
    AutoResetEvent completionEvent;
    AutoResetEvent endedEvent;
    // Not 0 once the worker has been told to end. Atomic because the caller may raise it while a
    // call is still running.
    std::atomic<long> stopCount{0};
    Operation operation = Operation::eSend;
    std::shared_ptr<Platform::HttpTransfer> transfer;
    std::vector<char> buffer;  // grows to the largest read asked for, never shrinks
    std::size_t wanted = 0;
    std::size_t read = 0;
    bool result = false;
};

RequestSender::RequestSender() {
    StartWorker();
}

RequestSender::~RequestSender() {
    // Still 0 means that Stop was not called for the current worker. After a Stop that ran out of
    // time the thread is still joinable and is detached below, since destroying a joinable
    // std::thread ends the program.
    if (_worker->stopCount == 0) {
        Platform::MessageRequest box;
        box.text = u"~RequestSender: the thread is still running!";
        box.caption = u"Destructor of RequestSender";
        box.icon = Platform::MessageIcon::eWarning;
        Platform::ShowMessage(box);
        Abandon();
    }
    if (_thread.joinable())
        _thread.detach();
}

void RequestSender::StartWorker() {
    // A new Worker each time: an abandoned thread keeps the old one, so its late completion cannot
    // reach the new worker's events or fields.
    _worker = std::make_shared<Worker>();
    try {
        _thread = std::thread(&RequestSender::Run, _worker);
    } catch (const std::system_error&) {
        // Without a thread every call fails at once.
    }
}

// Tells the worker to end after its call and lets it go.
void RequestSender::Abandon() {
    // Raised before requestEvent is set, so that the worker, once woken, finds it and leaves its
    // loop instead of starting an operation.
    ++_worker->stopCount;
    if (_late)
        _late->Interrupt();
    _late.reset();
    _worker->requestEvent.Set();
    if (_thread.joinable())
        _thread.detach();
}

void RequestSender::Run(std::shared_ptr<Worker> worker) {
    while (true) {
        worker->requestEvent.Wait();
        if (worker->stopCount != 0)
            break;
        if (worker->operation == Operation::eSend)
            worker->result = worker->transfer->Send();
        else
            worker->result = worker->transfer->Read(worker->buffer.data(), worker->wanted, worker->read);
        // Released before the signal, so the worker no longer shares the transfer when the caller
        // goes on.
        worker->transfer.reset();
        worker->completionEvent.Set();
    }
    worker->endedEvent.Set();
}

SendResult RequestSender::Perform(Operation operation, const Platform::HttpRequest& request,
                                  std::size_t wanted,
                                  const std::function<std::chrono::milliseconds()>& timeLimit) {
    // While a late call is open the worker may still be using the fields set below.
    Assert(!_late);
    if (!_thread.joinable() || _worker->stopCount != 0)
        return SendResult::eFailed;
    Worker& worker = *_worker;
    worker.operation = operation;
    worker.transfer = request.Transfer();
    if (worker.buffer.size() < wanted)
        worker.buffer.resize(wanted);
    worker.wanted = wanted;
    worker.read = 0;
    worker.result = false;
    auto start = std::chrono::steady_clock::now();
    worker.requestEvent.Set();
    // Asked after the request has started, and the time it takes counts: a limit of 5000 ms that
    // took 200 ms to work out leaves 4800 ms to wait. A limit already used up becomes a wait of
    // zero, which still accepts a call that is done.
    std::chrono::milliseconds limit = timeLimit();
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        limit - (std::chrono::steady_clock::now() - start));
    if (!worker.completionEvent.WaitFor(left < limit.zero() ? limit.zero() : left)) {
        // Kept so that Recover, Abandon or Stop can interrupt the call.
        _late = request.Transfer();
        return SendResult::eTimedOut;
    }
    return worker.result ? SendResult::eDone : SendResult::eFailed;
}

SendResult RequestSender::SendRequest(const Platform::HttpRequest& request, std::chrono::milliseconds limit) {
    return Perform(Operation::eSend, request, 0, [limit] { return limit; });
}

SendResult RequestSender::SendRequest(const Platform::HttpRequest& request,
                                      const std::function<std::chrono::milliseconds()>& timeLimit) {
    return Perform(Operation::eSend, request, 0, timeLimit);
}

// Bytes that have arrived already are taken on the caller's thread: only a
// read that has to wait for the network goes to the worker.
SendResult RequestSender::ReadData(const Platform::HttpRequest& request, char* buffer, std::size_t wanted,
                                   std::size_t& read, std::chrono::milliseconds limit) {
    read = 0;
    Assert(!_late);
    if (!_thread.joinable() || _worker->stopCount != 0)
        return SendResult::eFailed;
    // An empty optional means that the read would have to wait; only then does the worker take
    // over.
    if (std::optional<bool> answered = request.Transfer()->ReadWithoutWaiting(buffer, wanted, read))
        return *answered ? SendResult::eDone : SendResult::eFailed;
    SendResult result = Perform(Operation::eRead, request, wanted, [limit] { return limit; });
    if (result == SendResult::eDone) {
        // The worker reads into its own buffer and the bytes are copied only after eDone, so a
        // late read never writes to the caller's memory.
        read = _worker->read;
        std::memcpy(buffer, _worker->buffer.data(), read);
    }
    return result;
}

void RequestSender::Recover(std::chrono::milliseconds limit) {
    if (!_late)
        return;
    _late->Interrupt();
    // Waiting here also takes up the late call's completion, which the next Perform would
    // otherwise mistake for its own.
    if (_worker->completionEvent.WaitFor(limit)) {
        _late.reset();
        return;
    }
    Abandon();
    StartWorker();
}

bool RequestSender::Stop(std::chrono::milliseconds limit) {
    ++_worker->stopCount;
    if (_late)
        _late->Interrupt();
    _worker->requestEvent.Set();
    if (!_thread.joinable())
        return true;
    // On false the thread is left joinable for the destructor to detach.
    if (!_worker->endedEvent.WaitFor(limit))
        return false;
    _thread.join();
    return true;
}
