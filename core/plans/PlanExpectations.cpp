/*
 * Works out how many attempts a climb is expected to take. The constructor takes each state's
 * chance and failure state from the chain, solves one passage after another, and folds the rows
 * into totals by target and by mode. The other functions only sum or price those stored figures.
 */
#include "plans/PlanExpectations.h"

long double CostOf(const TModeAttempts& Attempts, const TModeCosts& Costs) {
    long double Sum = 0;
    for (std::size_t Mode = 0; Mode < Attempts.size(); ++Mode)
        Sum += Attempts[Mode] * Costs[Mode];
    return Sum;
}

long double StonesOf(const TModeAttempts& Attempts) {
    return Attempts[rmHeavenlyStone] + Attempts[rmUndergroundStone] + Attempts[rmCreationStone];
}

TPlanExpectations::TPlanExpectations(const TClimbChain& Chain)
    : States(Chain.States()), StartLevel(Chain.StartLevel) {
    std::array<TModeAttempts, MaxLevel> PassageByMode{};
    for (int Passage = 0; Passage < States; ++Passage) {
        const TFraction Chance = Chain.SuccessChance(Passage);
        const long double P = static_cast<long double>(Chance.Numerator) / Chance.Denominator;
        // Taken from the integers rather than as 1 - P, so a small failure chance is not lost to
        // rounding.
        const long double Q =
            static_cast<long double>(Chance.Denominator - Chance.Numerator) / Chance.Denominator;
        std::array<long double, MaxLevel>& Row = Passages[std::size_t(Passage)];
        Row[std::size_t(Passage)] = 1;
        // Passages below this one are already solved, which is why states go upwards. When a
        // failure stays at the same state the loop is empty and the row is just 1 / P.
        for (int Again = Chain.StateAfterFailure(Passage); Again < Passage; ++Again)
            for (int State = 0; State <= Again; ++State)
                Row[std::size_t(State)] += Q * Passages[std::size_t(Again)][std::size_t(State)];
        // Dividing by P accounts for repeating this passage after failures. With two states at
        // chance 1/2 and a restart on failure, the rows are {2} and {2, 2}, so four attempts at
        // state 0 and two at state 1.
        for (int State = 0; State <= Passage; ++State) {
            Row[std::size_t(State)] /= P;
            Visits[std::size_t(Chain.TargetOf(State) - 1)] += Row[std::size_t(State)];
            PassageByMode[std::size_t(Passage)][Chain.ModeAt(Chain.TargetOf(State))] +=
                Row[std::size_t(State)];
        }
    }
    // Runs backwards because each entry builds on the next; ToGo[States] stays zero.
    for (int State = States - 1; State >= 0; --State)
        for (std::size_t Mode = 0; Mode < TModeAttempts().size(); ++Mode)
            ToGo[std::size_t(State)][Mode] =
                ToGo[std::size_t(State) + 1][Mode] + PassageByMode[std::size_t(State)][Mode];
}

long double TPlanExpectations::Attempts() const {
    long double Sum = 0;
    for (const long double ModeAttempts : ByMode())
        Sum += ModeAttempts;
    return Sum;
}

std::array<long double, MaxLevel> TPlanExpectations::AttemptsAtFrom(int State) const {
    std::array<long double, MaxLevel> Attempts{};
    for (int Passage = State; Passage < States; ++Passage)
        for (int Met = 0; Met <= Passage; ++Met)
            Attempts[std::size_t(StartLevel + Met)] +=
                Passages[std::size_t(Passage)][std::size_t(Met)];
    return Attempts;
}
