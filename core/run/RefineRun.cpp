#include "run/RefineRun.h"

#include "run/DrawSource.h"
#include "run/StepBlock.h"

#include <array>
#include <cstring>

namespace {

// How a draw decides an attempt at target level t, without a branch on the
// mode. A percentage mode draws below 100 whatever t is, so one entry per
// draw holds its outcome at all twelve targets, and the target only picks a
// bit: that keeps the table's load out of the chain from one attempt's
// target to the next. The stone of creation draws below its own range at
// each t (its runs are short).
class TPercentDraws {
public:
    explicit TPercentDraws(const TModeRule& Rule) {
        for (std::uint32_t Draw = 0; Draw < Range; ++Draw)
            for (int Target = MinEndLevel; Target <= MaxLevel; ++Target)
                Passes[Draw] |= std::uint16_t(DrawSucceeds(Rule, Target, Draw) << Target);
    }
    bool Succeeds(std::uint32_t Seed, int T) const {
        return (Passes[TDrawSource::Below(Seed, Range)] >> T) & 1;
    }

private:
    static constexpr std::uint32_t Range = 100;
    std::array<std::uint16_t, Range> Passes{};
};
static_assert(MaxLevel < 16);

class TRangeDraws {
public:
    explicit TRangeDraws(const TModeRule& Rule) : Rule(Rule) {
        for (int Target = MinEndLevel; Target <= MaxLevel; ++Target)
            Ranges[Target] = DrawRange(Rule, Target);
    }
    bool Succeeds(std::uint32_t Seed, int T) const {
        return DrawSucceeds(Rule, T, TDrawSource::Below(Seed, Ranges[T]));
    }

private:
    const TModeRule& Rule;
    std::array<std::uint32_t, MaxLevel + 1> Ranges{};
};

// The steps one attempt makes when its pumps go unserved: its line, or for
// a success of the stone of creation the pump step first and then the line
// (with that pump unserved, the cancel look between them says no).
struct TAttemptSteps {
    std::array<TStepCode, 2> Codes{};
    std::uint8_t Count = 1;
};

// What follows an attempt at target level t, looked up without a branch.
class TAttemptTable {
public:
    TAttemptTable(const TModeRule& Rule, int StartLevel) {
        const bool Creation = Rule.Draw == drBelowTwoOfRange;
        for (int Target = MinEndLevel; Target <= MaxLevel; ++Target) {
            const int Next = TargetAfterFailure(Rule.Fail, Target, StartLevel);
            NextAfterFailure |= std::uint64_t(Next) << (TargetBits * Target);
            Steps[2 * Target] = {{FailureStep(Target)}, 1};
            Steps[2 * Target + 1] = Creation ? TAttemptSteps{{PumpStep, SuccessStep(Target)}, 2}
                                             : TAttemptSteps{{SuccessStep(Target)}, 1};
        }
    }

    // In one word, so that the next target needs no load from memory.
    int AfterFailure(int T) const {
        return int(NextAfterFailure >> (TargetBits * T)) & ((1 << TargetBits) - 1);
    }
    const TAttemptSteps& StepsOf(int T, bool Succeeded) const { return Steps[2 * T + Succeeded]; }

private:
    static constexpr int TargetBits = 4;
    static_assert(TargetBits * (MaxLevel + 1) <= 64 && MaxLevel < (1 << TargetBits));

    std::uint64_t NextAfterFailure = 0;
    std::array<TAttemptSteps, 2 * (MaxLevel + 1)> Steps{};
};

template <typename TDraws>
TClimbOutcome ClimbWith(const TDraws& Draws, TRefineMode Mode, int StartLevel, int EndLevel,
                        TRunHost& Host) {
    const bool Creation = ModeRule(Mode).Draw == drBelowTwoOfRange;
    const TAttemptTable Table(ModeRule(Mode), StartLevel);
    TStepBlock Block(Host, RunSteps(Mode));
    // The draw source's state stays in this local for the climb; the block
    // puts it back wherever the host may look.
    std::uint32_t Seed = DrawSource().DrawSeed;
    std::int64_t Attempts = 0;
    int T = StartLevel + 1;
    auto Draw = [&] {
        Seed = TDrawSource::Advanced(Seed);
        ++Attempts;
        return Draws.Succeeds(Seed, T);
    };
    auto Step = [&](TStepCode Code) { Seed = Block.Put(Code, Seed); };
    auto Ended = [&](bool Reached) {
        Block.Flush(Seed);
        return TClimbOutcome{Attempts, Reached};
    };

    for (;;) {
        bool Succeeded = Draw();
        if (Block.CancelRequested()) {
            // Asked before this draw, so it is the last: a percentage mode
            // still logs its success; the stone of creation pumps once more
            // and logs nothing.
            if (Creation)
                Step(PumpStep);
            else if (Succeeded)
                Step(SuccessStep(T++));
            return Ended(T > EndLevel);
        }
        // Attempts whose pumps go unserved, their steps written in place. The
        // outcome is data here: a branch on it would mispredict on nearly
        // every other attempt, so the next target comes by a mask.
        TStepCode* Out = Block.Next();
        TStepCode* const QuietEnd = Block.QuietEnd();
        while (QuietEnd - Out >= 2) {
            const TAttemptSteps& Steps = Table.StepsOf(T, Succeeded);
            std::memcpy(Out, Steps.Codes.data(), 2);
            Out += Steps.Count;
            const int Failed = Table.AfterFailure(T);
            T = Failed + ((T + 1 - Failed) & -int(Succeeded));
            if (T > EndLevel)
                break;
            Succeeded = Draw();
        }
        Block.Wrote(Out);
        if (T > EndLevel)
            return Ended(true);

        // The attempt at the block's end, where a pump is served, one step at
        // a time.
        if (!Succeeded) {
            Step(FailureStep(T));
            T = Table.AfterFailure(T);
            continue;
        }
        if (Creation) {
            Step(PumpStep);
            if (Block.CancelRequested()) // a success drawn as the cancel arrives goes unlogged
                return Ended(false);
        }
        Step(SuccessStep(T++));
        if (T > EndLevel)
            return Ended(true);
        // The stone of creation looks again only after its next draw, above.
        if (Block.CancelRequested() && !Creation)
            return Ended(false);
    }
}

} // namespace

TClimbOutcome TRefineRun::Climb(TRefineMode Mode, int StartLevel, int EndLevel, TRunHost& Host) {
    const TModeRule& Rule = ModeRule(Mode);
    if (Rule.Draw == drPercentAtMost)
        return ClimbWith(TPercentDraws(Rule), Mode, StartLevel, EndLevel, Host);
    return ClimbWith(TRangeDraws(Rule), Mode, StartLevel, EndLevel, Host);
}

TRunSummary TRefineRun::Execute(TRefineMode Mode, int StartLevel, int EndLevel, TRunHost& Host) {
    return Summarise(Mode, Climb(Mode, StartLevel, EndLevel, Host).Attempts, Host);
}

TRunSummary TRefineRun::Summarise(TRefineMode Mode, std::int64_t Attempts, TRunHost& Host) {
    TRunSummary Summary = MakeSummary(Mode, Attempts, Host.ReadPrice());
    Host.AppendUpper(Summary.AttemptsLine, clWhite);
    Host.AppendLower(Summary.AttemptsLine);
    Host.AppendUpper(Summary.CostLine, clWhite);
    Host.AppendLower(Summary.CostLine);
    Host.ScrollUpper();
    Host.ScrollLower();
    return Summary;
}
