/*
 * Picks round values for a logarithmic axis, trying powers of ten first and the denser 1, 2, 5
 * steps if those are too few, and labels each at its log10.
 */
#include "ui/oddswindow/LogAxisTicks.h"

#include "ui/oddswindow/OddsTexts.h"

#include <cmath>
#include <initializer_list>

namespace {

QString AxisCount(std::int64_t Value) {
    struct TScale {
        std::int64_t Unit;
        const char* Name;
    };
    // The largest unit goes first, so 2 000 000 reads as 2 millions, not 2000 thousands; a value
    // no unit divides is written in full.
    for (const TScale& Scale : {TScale{1'000'000'000'000, " трлн"}, TScale{1'000'000'000, " млрд"},
                                TScale{1'000'000, " млн"}, TScale{1'000, " тыс"}})
        if (Value >= Scale.Unit && Value % Scale.Unit == 0)
            return oddstext::Count(Value / Scale.Unit) + QStringOf(Scale.Name);
    return oddstext::Count(Value);
}

} // namespace

std::vector<TAxisTick> LogAxisTicks(std::int64_t Low, std::int64_t High) {
    std::vector<TAxisTick> Ticks;
    for (const std::initializer_list<int>& Steps :
         {std::initializer_list<int>{1}, std::initializer_list<int>{1, 2, 5}}) {
        std::vector<std::int64_t> Values;
        // Up to the decade of High, without passing the 64-bit range on the
        // way (money runs up to 10^18).
        for (std::int64_t Decade = 1;; Decade *= 10) {
            // Dividing High instead of multiplying Decade keeps the test itself from overflowing.
            for (const int Step : Steps)
                if (Decade <= High / Step && Decade * Step >= Low)
                    Values.push_back(Decade * Step);
            if (Decade > High / 10)
                break;
        }
        // From 30 to 4000 the tens give only 100 and 1000, so the second pass gives 50, 100, 200,
        // 500, 1000 and 2000. That pass is taken however few it finds.
        if (Values.size() >= 3 || Steps.size() > 1) {
            for (const std::int64_t Value : Values)
                Ticks.push_back({std::log10(double(Value)), AxisCount(Value)});
            break;
        }
    }
    return Ticks;
}
