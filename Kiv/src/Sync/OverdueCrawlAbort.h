#pragma once
// A timer of a synchronization run with a time limit: once the limit has
// passed by one more TimeOut, it calls its action (which aborts the crawl
// still running), so that an object whose body never stops coming cannot
// keep the run going. A channel that is running when the limit passes keeps
// that TimeOut to finish. The action runs on the timer's own thread, at most
// once; destroying the timer stops it without calling the action.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class OverdueCrawlAbort {
public:
    OverdueCrawlAbort(std::chrono::steady_clock::time_point when, std::function<void()> action);
    ~OverdueCrawlAbort();
    OverdueCrawlAbort(const OverdueCrawlAbort&) = delete;
    OverdueCrawlAbort& operator=(const OverdueCrawlAbort&) = delete;

private:
    void WaitAndAct(std::chrono::steady_clock::time_point when);

    std::function<void()> _action;
    std::mutex _lock;
    std::condition_variable _stopRequested;
    bool _stopping = false;  // under _lock
    std::thread _thread;
};
