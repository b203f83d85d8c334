#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// How the guide reads each of its fields, and what it keeps of them between
// starts: the value where the text holds a valid one, else the short note
// that says why not. Levels and the mirage price by the rules of ParseInt32,
// as the other windows read them; money and the stone price as counts.
namespace guidereading {

// The most money the guide reckons with: far beyond any player's, and
// within what the sweep over the money takes.
inline constexpr std::int64_t MaxMoney = 1'000'000'000'000'000'000;
// The warning's threshold, a whole percent.
inline constexpr int LeastWarningPercent = 1;
inline constexpr int MostWarningPercent = 99;
// A count of up to 10^18 has 19 digits; ParseInt32's longest text is
// "-2147483648".
inline constexpr int CountFieldMaxLength = 19;
inline constexpr int Int32FieldMaxLength = 11;

template <typename TValue>
struct TReading {
    std::optional<TValue> Value;
    QString Note; // empty where Value is set
};

TReading<int> GoalLevel(const QString& Text);
// Where the item stands: 0 .. 12; whether it lies above the goal is the
// window's to say.
TReading<int> ItemLevel(const QString& Text);
TReading<std::int64_t> Money(const QString& Text);
TReading<std::int32_t> MiragePrice(const QString& Text);
// An empty field is valid and holds no price: the user has yet to give one.
TReading<std::optional<std::int64_t>> StonePrice(const QString& Text);
TReading<int> WarningPercent(const QString& Text);

} // namespace guidereading
