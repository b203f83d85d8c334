#pragma once

#include <chrono>
#include <thread>

// How the odds window waits for work on its worker threads. A search this
// quick is waited for, so that its figures come with the keystroke that
// asked for them; a longer one goes on while the window serves its events,
// well under the 20 ms a user would notice, and is looked at every
// WatchInterval for its progress, shown in ProgressSteps steps.
namespace sweepwaits {

inline constexpr std::chrono::milliseconds QuickSearch{6};
inline constexpr std::chrono::microseconds QuickSearchLook{100};
inline constexpr std::chrono::milliseconds WatchInterval{25};
inline constexpr int ProgressSteps = 1000;

// Waits up to QuickSearch for Finished.
template <typename Search>
bool FinishesQuickly(const Search& Under) {
    const auto Begin = std::chrono::steady_clock::now();
    while (!Under.Finished() && std::chrono::steady_clock::now() - Begin < QuickSearch)
        std::this_thread::sleep_for(QuickSearchLook);
    return Under.Finished();
}

} // namespace sweepwaits
