#include "run/RefineRun.h"

#include "base/Errors.h"
#include "run/NullRunHost.h"
#include "tests/core/oracle/ChainOracle.h"
#include "tests/core/oracle/RunOracle.h"
#include "text/ParseInt32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// One host call as the tests see it.
struct TCall {
    enum TKind { Upper, Lower, ScrollUp, ScrollLow, Pump } Kind;
    std::string Text;
    TColour Colour = 0;
    bool operator==(const TCall&) const = default;
};

// Records every call; the cancel request stands from the CancelAtPump-th pump
// on. It serves every pump, or with MostQuiet >= 0 lets up to that many pass
// unserved where the cancel request stays as it is through them, and checks
// that the run serves each pump it asked for.
class TRecordingHost final : public TCallByCallHost {
public:
    std::vector<TCall> Calls;
    long CancelAtPump = -1;
    long Pumps = 0;
    std::int64_t MostQuiet = 0;
    std::int64_t Served = 0;
    std::string Price = "40000";
    std::function<void()> OnPump;

    std::int64_t QuietPumps() override {
        std::int64_t Quiet = MostQuiet;
        if (CancelAtPump >= 0 && Pumps < CancelAtPump)
            Quiet = std::min<std::int64_t>(Quiet, CancelAtPump - Pumps - 1);
        ServedBy = Quiet == NoPumpNeedsServing ? Quiet : Pumps + Quiet + 1;
        return Quiet;
    }
    void ServeEvents() override {
        ++Served;
        ServedBy = -1; // the run asks again before its next pump
    }
    void AppendUpper(std::string_view Text, TColour Colour) override {
        Calls.push_back({TCall::Upper, std::string(Text), Colour});
    }
    void AppendLower(std::string_view Text) override {
        Calls.push_back({TCall::Lower, std::string(Text)});
    }
    void ScrollUpper() override { Calls.push_back({TCall::ScrollUp, {}}); }
    void ScrollLower() override { Calls.push_back({TCall::ScrollLow, {}}); }
    void PumpEvents() override {
        ++Pumps;
        EXPECT_LE(Pumps, ServedBy) << "a pump went by unserved that the host asked for";
        Calls.push_back({TCall::Pump, {}});
        if (OnPump)
            OnPump();
    }
    bool CancelRequested() override { return CancelAtPump >= 0 && Pumps >= CancelAtPump; }
    std::int32_t ReadPrice() override { return ParseInt32(Price); }

private:
    std::int64_t ServedBy = NoPumpNeedsServing; // the last pump that may come before a serve
};

// How many draws took the source from one state to another; -1 where no
// number of them within the source's period of 2^32 states does.
std::int64_t DrawsBetween(std::uint32_t From, std::uint32_t To) {
    constexpr std::int64_t Period = std::int64_t(1) << 32;
    TDrawSource Source;
    Source.DrawSeed = From;
    std::int64_t Count = 0;
    while (Source.DrawSeed != To) {
        if (Count == Period)
            return -1;
        Source.DrawBelow(1);
        ++Count;
    }
    return Count;
}

std::vector<int> SuccessLevels(const std::vector<TCall>& Calls) {
    const std::string Prefix = "Усовершенствование прошло успешно!  +";
    std::vector<int> Levels;
    for (const TCall& Call : Calls)
        if (Call.Kind == TCall::Upper && Call.Text.rfind(Prefix, 0) == 0)
            Levels.push_back(std::stoi(Call.Text.substr(Prefix.size())));
    return Levels;
}

class RefineRun : public ::testing::Test {
protected:
    void SetUp() override { DrawSource().DrawSeed = 0; }
};

} // namespace

TEST_F(RefineRun, NoStonesFullClimbFromSeedZero) {
    TNullRunHost Host;
    EXPECT_EQ(TRefineRun::Execute(rmNoStones, 0, 12, Host).Attempts, 6136407);
}

TEST_F(RefineRun, CallOrderOfACompleteRun) {
    for (TRefineMode Mode : AllModes) {
        SCOPED_TRACE(Mode);
        DrawSource().DrawSeed = 99;
        TRecordingHost Host;
        const TRunSummary Summary = TRefineRun::Execute(Mode, 0, 4, Host);
        const TModeRule& Rule = ModeRule(Mode);
        const std::vector<TCall>& C = Host.Calls;

        ASSERT_GE(C.size(), 6u);
        const std::vector<TCall> Tail(C.end() - 6, C.end());
        const std::vector<TCall> ExpectedTail = {{TCall::Upper, Summary.AttemptsLine, clWhite},
                                                 {TCall::Lower, Summary.AttemptsLine},
                                                 {TCall::Upper, Summary.CostLine, clWhite},
                                                 {TCall::Lower, Summary.CostLine},
                                                 {TCall::ScrollUp, {}},
                                                 {TCall::ScrollLow, {}}};
        EXPECT_EQ(Tail, ExpectedTail);

        std::int64_t Lines = 0;
        for (std::size_t I = 0; I + 6 < C.size(); ++I) {
            if (C[I].Kind != TCall::Upper)
                continue;
            ++Lines;
            if (C[I].Colour == clFailureLine) {
                if (Rule.ReportsStoneCost) {
                    EXPECT_EQ(C[I + 1].Kind, TCall::ScrollUp);
                    EXPECT_EQ(C[I + 2].Kind, TCall::Pump);
                } else {
                    EXPECT_EQ(C[I + 1].Kind, TCall::Pump);
                }
            } else {
                ASSERT_EQ(C[I].Colour, clSuccessLine);
                EXPECT_EQ(C[I + 1].Kind, TCall::ScrollUp);
                EXPECT_EQ(C[I + 2].Kind, TCall::Pump);
            }
        }
        EXPECT_EQ(Lines, Summary.Attempts); // one line per attempt
        const std::vector<int> Levels = SuccessLevels(C);
        ASSERT_FALSE(Levels.empty());
        EXPECT_EQ(Levels.back(), 4);
        if (Mode == rmCreationStone) { // never falls back, and pumps before each success
            EXPECT_EQ(Levels, (std::vector<int>{1, 2, 3, 4}));
            EXPECT_EQ(C[C.size() - 10].Kind, TCall::Pump);
        }
    }
}

TEST_F(RefineRun, FailureTextFollowsTargetLevelAlone) {
    // Started at 5, no success at or below 5 although failures say "to 0".
    DrawSource().DrawSeed = 7;
    TRecordingHost Host;
    TRefineRun::Execute(rmNoStones, 5, 8, Host);
    const std::vector<int> Levels = SuccessLevels(Host.Calls);
    ASSERT_FALSE(Levels.empty());
    EXPECT_EQ(Levels.back(), 8);
    for (int Level : Levels)
        EXPECT_GE(Level, 6);
    for (const TCall& Call : Host.Calls)
        if (Call.Colour == clFailureLine) {
            EXPECT_EQ(Call.Text, FailureText(ModeRule(rmNoStones), 6));
        }
}

TEST_F(RefineRun, ZeroToOneLogsOnlyFirstLevelFailures) {
    for (TRefineMode Mode : AllModes) {
        DrawSource().DrawSeed = 3;
        TRecordingHost Host;
        TRefineRun::Execute(Mode, 0, 1, Host);
        EXPECT_EQ(SuccessLevels(Host.Calls), std::vector<int>{1});
        for (const TCall& Call : Host.Calls) {
            if (Call.Colour == clFailureLine) {
                EXPECT_EQ(Call.Text, FailureText(ModeRule(Mode), 1));
            }
        }
    }
}

TEST_F(RefineRun, SuccessAfterFailureFollowsTheFailureRule) {
    // The level after every logged success is one more than the last success,
    // or the run's restart/step-back/stay target after failures in between.
    for (TRefineMode Mode : AllModes) {
        for (int Start : {0, 3}) {
            DrawSource().DrawSeed = 2024;
            TRecordingHost Host;
            TRefineRun::Execute(Mode, Start, Start + 5, Host);
            int Target = Start + 1;
            for (const TCall& Call : Host.Calls) {
                if (Call.Kind != TCall::Upper || Call.Colour == clWhite)
                    continue;
                if (Call.Colour == clFailureLine) {
                    EXPECT_EQ(Call.Text, FailureText(ModeRule(Mode), Target));
                    Target = TargetAfterFailure(ModeRule(Mode).Fail, Target, Start);
                } else {
                    EXPECT_EQ(Call.Text, SuccessText(Target));
                    ++Target;
                }
            }
            EXPECT_EQ(Target, Start + 6);
        }
    }
}

TEST_F(RefineRun, AttemptLinesAreTheSameObjects) {
    struct TPointerHost final : TCallByCallHost {
        std::vector<const char*> Seen;
        void AppendUpper(std::string_view Text, TColour Colour) override {
            if (Colour != clWhite)
                Seen.push_back(Text.data());
        }
        void AppendLower(std::string_view) override {}
        void ScrollUpper() override {}
        void ScrollLower() override {}
        void PumpEvents() override {}
        bool CancelRequested() override { return false; }
        std::int32_t ReadPrice() override { return 0; }
    } Host;
    TRefineRun::Execute(rmNoStones, 0, 3, Host);
    TRefineRun::Execute(rmNoStones, 0, 3, Host);
    std::set<const char*> Distinct(Host.Seen.begin(), Host.Seen.end());
    EXPECT_GT(Host.Seen.size(), 10u);
    EXPECT_LE(Distinct.size(), 5u); // two failure texts, three success texts
    std::set<const char*> Known;
    for (std::string_view Text : AttemptTexts())
        Known.insert(Text.data());
    for (const char* Seen : Distinct)
        EXPECT_TRUE(Known.count(Seen)) << Seen;
}

// What a run still does after the pump at which the cancel request arrives,
// worked out step by step: the calls before that pump say where the climb
// stands and which pump it was, the seed gives the draw that follows.
struct TAfterCancel {
    std::vector<TCall> Calls; // those before the six summary calls
    std::int64_t Attempts = 0;
};

enum TPumpKind { pkAfterFailureLine, pkAfterSuccessLine, pkBeforeSuccess };

TAfterCancel ExpectedAfterCancel(TRefineMode Mode, std::uint32_t Seed, int Start, int End,
                                 const std::vector<TCall>& UpToThePump) {
    const TModeRule& Rule = ModeRule(Mode);
    int Target = Start + 1;
    std::int64_t Logged = 0; // one draw each
    TPumpKind Line = pkBeforeSuccess;
    TPumpKind Pump = pkBeforeSuccess;
    bool LinePumped = true;
    for (const TCall& Call : UpToThePump) {
        if (Call.Kind == TCall::Upper) {
            ++Logged;
            const bool Failed = Call.Colour == clFailureLine;
            Target = Failed ? TargetAfterFailure(Rule.Fail, Target, Start) : Target + 1;
            Line = Failed ? pkAfterFailureLine : pkAfterSuccessLine;
            LinePumped = false;
        } else if (Call.Kind == TCall::Pump) {
            // A pump with no line of its own comes between a draw and its success line.
            Pump = LinePumped ? pkBeforeSuccess : Line;
            LinePumped = true;
        }
    }
    const TCall PumpCall{TCall::Pump, {}};
    if (Mode == rmCreationStone) {
        // Its next draw comes unlogged, and one pump after it before the run looks.
        if (Pump == pkBeforeSuccess)
            return {{}, Logged + 1}; // the draw before this pump
        if (Pump == pkAfterSuccessLine && Target > End)
            return {{}, Logged};
        return {{PumpCall}, Logged + 1};
    }
    EXPECT_NE(Pump, pkBeforeSuccess) << "a percentage mode pumps only after its lines";
    if (Pump != pkAfterFailureLine)
        return {{}, Logged};
    // The draw after a failure: a success is still logged, a failure is not.
    TDrawSource Source;
    Source.DrawSeed = Seed;
    for (std::int64_t Draw = 0; Draw < Logged; ++Draw)
        Source.DrawBelow(1);
    if (!DrawSucceeds(Rule, Target, Source.DrawBelow(DrawRange(Rule, Target))))
        return {{}, Logged + 1};
    return {{{TCall::Upper, std::string(SuccessText(Target)), clSuccessLine},
             {TCall::ScrollUp, {}},
             PumpCall},
            Logged + 1};
}

TEST_F(RefineRun, CancelOrderings) {
    for (TRefineMode Mode : AllModes) {
        // How often the run did something more after the cancel, and how often not.
        int SomethingMore = 0;
        int NothingMore = 0;
        for (std::uint32_t Seed : {1u, 5u, 17u, 123u, 9999u}) {
            for (long CancelAt : {1L, 2L, 3L, 5L, 8L, 13L}) {
                SCOPED_TRACE(testing::Message()
                             << "mode " << Mode << " seed " << Seed << " pump " << CancelAt);
                DrawSource().DrawSeed = Seed;
                TRecordingHost Host;
                Host.CancelAtPump = CancelAt;
                const TRunSummary Summary = TRefineRun::Execute(Mode, 0, 12, Host);
                EXPECT_EQ(Summary.Attempts, DrawsBetween(Seed, DrawSource().DrawSeed));

                const auto& C = Host.Calls;
                std::size_t At = 0;
                for (long Pumps = 0; At < C.size() && Pumps < CancelAt; ++At)
                    Pumps += C[At].Kind == TCall::Pump;
                ASSERT_GE(Host.Pumps, CancelAt);
                ASSERT_GE(C.size(), At + 6);
                const TAfterCancel Expected = ExpectedAfterCancel(
                    Mode, Seed, 0, 12, std::vector<TCall>(C.begin(), C.begin() + long(At)));
                const std::vector<TCall> After(C.begin() + long(At), C.end() - 6);
                EXPECT_EQ(After, Expected.Calls);
                EXPECT_EQ(Summary.Attempts, Expected.Attempts);
                ++(Expected.Calls.empty() ? NothingMore : SomethingMore);
            }
        }
        EXPECT_GT(SomethingMore, 0) << "mode " << Mode;
        EXPECT_GT(NothingMore, 0) << "mode " << Mode;
    }
}

TEST_F(RefineRun, CancelDuringSuccessPumpCostsCreationOneMoreDraw) {
    for (TRefineMode Mode : AllModes) {
        SCOPED_TRACE(Mode);
        DrawSource().DrawSeed = 0; // first draw below 3 is 0: the creation mode succeeds at once
        TRecordingHost Host;
        bool SuccessSeen = false;
        Host.OnPump = [&] {
            const auto& C = Host.Calls;
            if (!SuccessSeen && C.size() >= 3 && C[C.size() - 3].Colour == clSuccessLine) {
                SuccessSeen = true;
                Host.CancelAtPump = Host.Pumps; // arrives during this pump
            }
        };
        const std::uint32_t Before = DrawSource().DrawSeed;
        const TRunSummary Summary = TRefineRun::Execute(Mode, 0, 12, Host);
        ASSERT_TRUE(SuccessSeen);
        const std::int64_t Failures =
            std::count_if(Host.Calls.begin(), Host.Calls.end(),
                          [](const TCall& C) { return C.Colour == clFailureLine; });
        EXPECT_EQ(SuccessLevels(Host.Calls), std::vector<int>{1});
        EXPECT_EQ(Summary.Attempts, DrawsBetween(Before, DrawSource().DrawSeed));
        const std::int64_t Extra = Mode == rmCreationStone ? 1 : 0;
        EXPECT_EQ(Summary.Attempts, Failures + 1 + Extra);
    }
}

TEST_F(RefineRun, PriceIsReadAtTheEnd) {
    TRecordingHost Host;
    Host.Price = "abc";
    bool Changed = false;
    Host.OnPump = [&] {
        if (!Changed) {
            Host.Price = "$10";
            Changed = true;
        }
    };
    const TRunSummary Summary = TRefineRun::Execute(rmHeavenlyStone, 0, 2, Host);
    EXPECT_EQ(Summary.MirageCost, Summary.Attempts * 16);
}

TEST_F(RefineRun, UnreadablePriceWritesNoSummary) {
    TRecordingHost Host;
    Host.Price = "";
    EXPECT_THROW(TRefineRun::Execute(rmUndergroundStone, 0, 3, Host), EConvertError);
    for (const TCall& Call : Host.Calls) {
        EXPECT_NE(Call.Kind, TCall::Lower);
        EXPECT_NE(Call.Colour, clWhite);
    }
}

// Every run draws once an attempt from the one process-wide source and
// leaves it where it stopped, so that the next run goes on with the sequence.
TEST_F(RefineRun, RunsGoOnWithTheProcessWideSequence) {
    constexpr std::uint32_t Seed = 777;
    DrawSource().DrawSeed = Seed;
    TNullRunHost Host;
    const std::int64_t First = TRefineRun::Execute(rmHeavenlyStone, 0, 5, Host).Attempts;
    const std::int64_t Second = TRefineRun::Execute(rmUndergroundStone, 2, 6, Host).Attempts;

    TDrawSource Alone;
    Alone.DrawSeed = Seed;
    for (std::int64_t I = 0; I < First + Second; ++I)
        Alone.DrawBelow(100);
    EXPECT_EQ(DrawSource().DrawSeed, Alone.DrawSeed);

    // The second run as the oracle plays it from where the first stopped.
    DrawSource().DrawSeed = Seed;
    TRefineRun::Execute(rmHeavenlyStone, 0, 5, Host);
    TRecordingHost Literal;
    EXPECT_EQ(oracle::LiteralClimb(rmUndergroundStone, 2, 6, Literal).Attempts, Second);
}

TEST(RefineRunMeans, ExactExpectationsMatchTheKnownFigures) {
    EXPECT_NEAR(oracle::ExpectedAttempts(rmNoStones, 11, 12), 100.0 / 6, 1e-9);
    EXPECT_NEAR(oracle::ExpectedAttempts(rmHeavenlyStone, 11, 12), 100.0 / 21, 1e-9);
    EXPECT_NEAR(oracle::ExpectedAttempts(rmUndergroundStone, 11, 12), 100.0 / 10, 1e-9);
    EXPECT_NEAR(oracle::ExpectedAttempts(rmNoStones, 0, 1), 100.0 / 51, 1e-9);
    EXPECT_NEAR(oracle::ExpectedAttempts(rmHeavenlyStone, 0, 6), 161.62, 0.005);
    EXPECT_NEAR(oracle::ExpectedAttempts(rmUndergroundStone, 0, 6), 220.57, 0.005);
    EXPECT_NEAR(oracle::ExpectedAttempts(rmCreationStone, 0, 1), 1.5, 1e-9);
    EXPECT_NEAR(oracle::ExpectedAttempts(rmCreationStone, 0, 6), 116, 1e-9);
    EXPECT_NEAR(oracle::ExpectedAttempts(rmCreationStone, 0, 12),
                (3 + 4 + 10 + 25 + 60 + 130 + 215 + 405 + 750 + 1370 + 2525 + 4645) / 2.0, 1e-6);
    EXPECT_NEAR(oracle::ExpectedAttempts(rmNoStones, 0, 12) / 1e6, 31.5, 0.05);
}

TEST(RefineRunMeans, AveragesOverSeededRunsApproachTheExpectation) {
    struct TCase {
        TRefineMode Mode;
        int Start, End, Runs;
    };
    const TCase Cases[] = {
        {rmNoStones, 0, 1, 20000},           {rmNoStones, 11, 12, 20000},
        {rmNoStones, 0, 4, 20000},           {rmHeavenlyStone, 0, 6, 20000},
        {rmHeavenlyStone, 11, 12, 20000},    {rmUndergroundStone, 0, 6, 20000},
        {rmUndergroundStone, 11, 12, 20000}, {rmUndergroundStone, 4, 9, 5000},
        {rmCreationStone, 0, 6, 20000},      {rmCreationStone, 0, 12, 2000},
    };
    DrawSource().DrawSeed = 42;
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << Case.Mode << " " << Case.Start << " -> " << Case.End);
        TNullRunHost Host;
        double Sum = 0, SumOfSquares = 0;
        for (int Run = 0; Run < Case.Runs; ++Run) {
            const double Attempts =
                double(TRefineRun::Execute(Case.Mode, Case.Start, Case.End, Host).Attempts);
            Sum += Attempts;
            SumOfSquares += Attempts * Attempts;
        }
        const double Mean = Sum / Case.Runs;
        const double StandardError =
            std::sqrt((SumOfSquares / Case.Runs - Mean * Mean) / Case.Runs);
        // Six standard errors: with fixed seeds this is deterministic, and a
        // wrong rule moves the mean much further.
        EXPECT_NEAR(Mean, oracle::ExpectedAttempts(Case.Mode, Case.Start, Case.End),
                    6 * StandardError);
    }
}

namespace {

TEST_F(RefineRun, AClimbReachedItsEndExactlyWhenItLoggedTheEndLevelsSuccess) {
    // Cancels at every pump of a short run: before any success, between
    // them, at the last one, and never.
    for (TRefineMode Mode : AllModes) {
        DrawSource().DrawSeed = 55;
        TRecordingHost Whole;
        const std::int64_t WholeAttempts = TRefineRun::Execute(Mode, 2, 5, Whole).Attempts;
        int Reached = 0;
        for (long CancelAt = 0; CancelAt <= Whole.Pumps + 1; ++CancelAt) {
            SCOPED_TRACE(testing::Message() << "mode " << Mode << ", cancel at pump " << CancelAt);
            DrawSource().DrawSeed = 55;
            TRecordingHost Host;
            Host.CancelAtPump = CancelAt == Whole.Pumps + 1 ? -1 : CancelAt;
            const TClimbOutcome Outcome = TRefineRun::Climb(Mode, 2, 5, Host);
            const std::vector<int> Levels = SuccessLevels(Host.Calls);
            EXPECT_EQ(Outcome.ReachedEnd, !Levels.empty() && Levels.back() == 5);
            Reached += Outcome.ReachedEnd;
            if (Host.CancelAtPump < 0) {
                EXPECT_TRUE(Outcome.ReachedEnd);
                EXPECT_EQ(Outcome.Attempts, WholeAttempts);
            }
        }
        // A cancel during the last success's pump still leaves the end reached.
        EXPECT_GE(Reached, 2);
    }
}

} // namespace

namespace {

// The climb against the one played as its steps read, call for call: every
// mode, climbs short and long, cancels from the start to past the end, and
// hosts that serve every pump, one in a few, one in 256 as the window does,
// or only the one at which the cancel arrives.
TEST_F(RefineRun, ClimbMakesTheCallsOfTheClimbAsItsStepsRead) {
    struct TClimb {
        TRefineMode Mode;
        int Start, End;
    };
    const TClimb Climbs[] = {
        {rmNoStones, 0, 1},          {rmNoStones, 0, 8},          {rmNoStones, 5, 10},
        {rmNoStones, 11, 12},        {rmHeavenlyStone, 0, 12},    {rmHeavenlyStone, 3, 4},
        {rmUndergroundStone, 0, 12}, {rmUndergroundStone, 6, 12}, {rmCreationStone, 0, 12},
        {rmCreationStone, 10, 12},
    };
    const std::int64_t Budgets[] = {0, 1, 2, 3, 255, TRunHost::NoPumpNeedsServing};
    for (const TClimb& Climb : Climbs) {
        for (std::uint32_t Seed : {0u, 7u, 2024u, 4294967295u}) {
            DrawSource().DrawSeed = Seed;
            TRecordingHost Whole;
            const oracle::TLiteralOutcome Full =
                oracle::LiteralClimb(Climb.Mode, Climb.Start, Climb.End, Whole);
            const long Pumps = Whole.Pumps;
            for (long CancelAt :
                 {-1L, 0L, 1L, 2L, 3L, 255L, 256L, 257L, Pumps / 2, Pumps - 1, Pumps, Pumps + 1}) {
                SCOPED_TRACE(testing::Message()
                             << "mode " << Climb.Mode << ", " << Climb.Start << " -> " << Climb.End
                             << ", seed " << Seed << ", cancel at pump " << CancelAt);
                DrawSource().DrawSeed = Seed;
                TRecordingHost Literal;
                Literal.CancelAtPump = CancelAt;
                const oracle::TLiteralOutcome Want =
                    oracle::LiteralClimb(Climb.Mode, Climb.Start, Climb.End, Literal);
                const std::uint32_t SeedAfter = DrawSource().DrawSeed;
                for (std::int64_t Budget : Budgets) {
                    SCOPED_TRACE(testing::Message() << "at most " << Budget << " quiet pumps");
                    DrawSource().DrawSeed = Seed;
                    TRecordingHost Host;
                    Host.CancelAtPump = CancelAt;
                    Host.MostQuiet = Budget;
                    const TClimbOutcome Got =
                        TRefineRun::Climb(Climb.Mode, Climb.Start, Climb.End, Host);
                    EXPECT_EQ(Got.Attempts, Want.Attempts);
                    EXPECT_EQ(Got.ReachedEnd, Want.ReachedEnd);
                    EXPECT_EQ(DrawSource().DrawSeed, SeedAfter);
                    ASSERT_EQ(Host.Calls, Literal.Calls);
                    if (Budget == 0) {
                        EXPECT_EQ(Host.Served, Host.Pumps);
                    }
                }
            }
            EXPECT_TRUE(Full.ReachedEnd);
        }
    }
}

} // namespace
