/*
 * Starts a thread that waits on a condition variable until the destructor sets Over or the
 * patience runs out, and in the second case ends the whole process with status 1.
 */
#include "tests/support/TestDeadline.h"

#include <cstdio>
#include <cstdlib>

TDeadline::TDeadline(std::chrono::milliseconds Patience, std::string What,
                     std::function<void()> BeforeEnding) {
    Watch = std::thread(
        [this, Patience, What = std::move(What), BeforeEnding = std::move(BeforeEnding)] {
            std::unique_lock Lock(Mutex);
            // The predicate also covers an Over set before this wait began, when the notification
            // has already passed.
            if (Ended.wait_for(Lock, Patience, [this] { return Over; }))
                return;
            if (BeforeEnding)
                BeforeEnding();
            std::fprintf(stderr, "\nFAILED: %s did not end within %lld s\n", What.c_str(),
                         static_cast<long long>(
                             std::chrono::duration_cast<std::chrono::seconds>(Patience).count()));
            std::fflush(stderr);
            std::fflush(stdout);
            std::_Exit(1);
        });
}

TDeadline::~TDeadline() {
    {
        const std::lock_guard Lock(Mutex);
        Over = true;
    }
    Ended.notify_one();
    Watch.join();
}
