#pragma once

#include <memory>
#include <optional>
#include <utility>

// The last answer a panel worked out, kept for the program's life with the
// question it answers, so that the same question (the window opened again)
// is answered at once. One answer only: one may hold a plan of millions of
// ranges.
template <typename TQuestion, typename TAnswer>
class TLastAnswer {
public:
    // The answer kept, where it is the question's; else none.
    std::shared_ptr<const TAnswer> For(const TQuestion& Question) const {
        return Kept && Kept->first == Question ? Kept->second : nullptr;
    }
    void Keep(TQuestion Question, std::shared_ptr<const TAnswer> Answer) {
        Kept.emplace(std::move(Question), std::move(Answer));
    }
    void Forget() { Kept.reset(); }

private:
    std::optional<std::pair<TQuestion, std::shared_ptr<const TAnswer>>> Kept;
};
