#include "text/RussianPlural.h"

TPluralForm RussianPluralForm(std::int64_t Count) {
    // The remainders keep the sign of a negative count; the lowest count has
    // no positive counterpart, so the digits are taken before the sign goes.
    int LastTwo = int(Count % 100);
    if (LastTwo < 0)
        LastTwo = -LastTwo;
    const int Last = LastTwo % 10;
    if (LastTwo >= 11 && LastTwo <= 14)
        return TPluralForm::Many;
    if (Last == 1)
        return TPluralForm::One;
    if (Last >= 2 && Last <= 4)
        return TPluralForm::Few;
    return TPluralForm::Many;
}

std::string_view RussianCountWord(std::int64_t Count, const TCountWord& Word) {
    switch (RussianPluralForm(Count)) {
    case TPluralForm::One:
        return Word.One;
    case TPluralForm::Few:
        return Word.Few;
    case TPluralForm::Many:
        break;
    }
    return Word.Many;
}
