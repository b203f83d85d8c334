// Linked into a test program, gives each of its tests a deadline: one still
// running after EveryTestPatience fails with its name, where it would
// otherwise hang until ctest's timeout kills it without a word. For the
// tests whose code may loop within a call (a reader, a solver, a child
// process, a download) as well as those that wait on a worker.

#include "tests/support/TestDeadline.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Longer than any test of these programs takes under the sanitizers or
// Wine, shorter than the 120 s the Windows build gives ctest.
constexpr std::chrono::seconds EveryTestPatience{90};

class TEveryTestDeadline final : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& Test) override {
        Deadline = std::make_unique<TDeadline>(EveryTestPatience, std::string("the test ") +
                                                                      Test.test_suite_name() + "." +
                                                                      Test.name());
    }
    void OnTestEnd(const testing::TestInfo&) override { Deadline.reset(); }

    std::unique_ptr<TDeadline> Deadline;
};

// Before main, so that every test run has it.
[[maybe_unused]] const bool Installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new TEveryTestDeadline);
    return true;
}();

} // namespace
