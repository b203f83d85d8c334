#pragma once

#include <QString>

#include <cstdint>

// Numbers as the guide shows them: money with its digits grouped by three,
// as Russian writes them, levels as the game names them, and chances with
// the user's decimal separator.
namespace guidetext {

// What a chance shown is: worked out, a lower bound of the true one (the
// sweep had to round the prices), or a certainty (an attempt that costs
// nothing reaches the goal surely).
enum class TChanceKind { Exact, LowerBound, Certain };

QString Money(std::int64_t Value);
// "+7".
QString Level(int Level);
// Two decimals, more where the chance is that small; "не меньше …" for a
// lower bound; "100 %" only for a certainty, since a climb worked out can
// always fail once more.
QString Chance(double Chance, TChanceKind Kind = TChanceKind::Exact);

} // namespace guidetext
