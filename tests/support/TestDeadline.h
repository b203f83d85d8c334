#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// How long a test waits for something it started (a worker's first
// progress, a sweep's end) before it fails: far more than any of them
// takes, and well within ctest's timeout, so that a wait that would never
// end fails with its reason instead of being killed without one.
inline constexpr std::chrono::seconds TestPatience{30};

// Polls Done until it holds or Patience has passed; whether it held.
template <typename TCondition>
bool WaitUntil(TCondition&& Done, std::chrono::milliseconds Patience = TestPatience) {
    const auto Deadline = std::chrono::steady_clock::now() + Patience;
    while (!Done()) {
        if (std::chrono::steady_clock::now() >= Deadline)
            return Done();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// For a call that may loop without returning, which no polling can wait
// for: where the deadline is still alive when Patience has passed, it ends
// the process as a failed test, saying what did not end. A stuck thread
// cannot be stopped, and going on would leave it working on what the test
// then frees. BeforeEnding, where given, runs first: to end a child process
// that would outlive the test.
class TDeadline {
public:
    TDeadline(std::chrono::milliseconds Patience, std::string What,
              std::function<void()> BeforeEnding = {});
    ~TDeadline();
    TDeadline(const TDeadline&) = delete;
    TDeadline& operator=(const TDeadline&) = delete;

private:
    std::mutex Mutex;
    std::condition_variable Ended;
    bool Over = false;
    std::thread Watch;
};
