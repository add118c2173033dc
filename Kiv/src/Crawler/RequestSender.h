#pragma once
// The worker thread that performs the two blocking HTTP calls of a crawl,
// sending a request and reading body bytes, so that the crawl's thread can
// give up after a time limit. No thread is killed: a worker that does not
// come back after its call was interrupted is abandoned, keeping alive all
// it uses through shared ownership, and a new worker takes its place.
// Owned and called by one thread (the crawl's); the requests it is given
// must stay open until their call has returned or Recover has run.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <thread>

#include "Platform/Http/HttpRequest.h"

// The values are those the crawl's callers know: 0 sent, 1 failed, 2 time limit.
enum class SendResult { eDone = 0, eFailed = 1, eTimedOut = 2 };

class RequestSender {
public:
    // Starts the worker thread.
    RequestSender();
    // A sender that was never stopped is a programming error: it says so in
    // a message box, and its worker is told to end without waiting for it.
    ~RequestSender();
    RequestSender(const RequestSender&) = delete;
    RequestSender& operator=(const RequestSender&) = delete;

    // Sends the request and waits up to limit for its response headers.
    SendResult SendRequest(const Platform::HttpRequest& request, std::chrono::milliseconds limit);
    // The same with the limit that timeLimit gives, asked on the caller's
    // thread while the request is on its way and counted from its start.
    SendResult SendRequest(const Platform::HttpRequest& request,
                           const std::function<std::chrono::milliseconds()>& timeLimit);
    // Reads up to wanted body bytes into buffer, waiting up to limit; read
    // holds their count after eDone (0 at the end of the body), else 0.
    // Bytes that have arrived already are taken without the worker.
    SendResult ReadData(const Platform::HttpRequest& request, char* buffer, std::size_t wanted,
                        std::size_t& read, std::chrono::milliseconds limit);
    // Must follow every eTimedOut: interrupts the late call and waits up to
    // limit for the worker to come back; one that does not is replaced.
    void Recover(std::chrono::milliseconds limit);
    // Ends the worker; true when its thread ended within limit.
    bool Stop(std::chrono::milliseconds limit);

private:
    struct Worker;
    enum class Operation { eSend, eRead };

    void StartWorker();
    void Abandon();
    SendResult Perform(Operation operation, const Platform::HttpRequest& request, std::size_t wanted,
                       const std::function<std::chrono::milliseconds()>& timeLimit);
    static void Run(std::shared_ptr<Worker> worker);

    std::shared_ptr<Worker> _worker;
    std::thread _thread;
    // The request of a call that timed out, until Recover.
    std::shared_ptr<Platform::HttpTransfer> _late;
};
