#pragma once

#include "rules/RefinePlan.h"
#include "rules/RefinePrices.h"

// The plan of a climb whose expected total cost is the least of all
// 4^(E - S) plans, with what it makes on average.
struct TCheapestPlan {
    TRefinePlan Plan;
    long double MeanCost = 0;     // in the game's money
    long double MeanAttempts = 0; // and as many mirages
    long double MeanStones = 0;
    int Rounds = 0; // of the policy iteration, the last (which changed nothing) included
};

// The cheapest plan of the climb S -> E (IsClimb) at Prices.
//
// A stochastic shortest path over the climb's targets with a mode to choose
// at each, solved by policy iteration: evaluate the plan (the expected
// attempts of every mode from each target on), then give each target the
// mode whose attempt there, followed by the plan, costs least; repeat until
// no target changes. Every plan ends with certainty, so this finds the least
// cost in a few rounds, from any plan and at any prices.
//
// Ties: a mode counts as cheaper than another only by more than a relative
// 1e-12; between modes as cheap as each other the one with fewer expected
// stones (again by more than a relative 1e-12) is preferred, and between
// modes alike in both the first in the order none, heavenly, underground,
// creation. A target's mode is replaced only by one preferred to it. So the
// answer does not hang on where the search began, and at a price where two
// plans cost the same it is the one that stays cheapest as stones get dearer.
TCheapestPlan CheapestPlan(int StartLevel, int EndLevel, const TRefinePrices& Prices);

// The same at per-attempt costs that need not be integers, starting from the
// plan Start, whose climb is the one solved; a start near the answer saves
// rounds.
TCheapestPlan CheapestPlan(const TRefinePlan& Start, const TModeCosts& Costs);

// The cheapest plan of S -> E is the cheapest from every one of its levels,
// so it serves an item at +L inside the climb as well (the game's rule, 0 ->
// E from L).

// The cheapest of the four modes alone at Prices, ties as above; with
// ItemLevel (S .. E-1), by what each costs from an item there on.
struct TCheapestMode {
    TRefineMode Mode = rmNoStones;
    long double MeanCost = 0;
};
TCheapestMode CheapestSingleMode(int StartLevel, int EndLevel, const TRefinePrices& Prices);
TCheapestMode CheapestSingleMode(int StartLevel, int EndLevel, int ItemLevel,
                                 const TRefinePrices& Prices);
