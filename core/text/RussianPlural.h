#pragma once

#include <cstdint>
#include <string_view>

// Russian puts a count's word in one of three forms, chosen by the count's
// last two digits: "1 попытка", "2 попытки", "5 попыток", "11 попыток",
// "21 попытка", "22 попытки", "111 попыток". Every count written with a word
// takes its form from here.
enum class TPluralForm { One, Few, Many };

// The form after a whole number (its sign does not matter).
TPluralForm RussianPluralForm(std::int64_t Count);

// A word's three forms after a count: {"попытка", "попытки", "попыток"}. A
// phrase that puts the word in another case lists that case's forms, as
// "из 1 прогона", "из 2 прогонов": {"прогона", "прогонов", "прогонов"}.
struct TCountWord {
    std::string_view One;
    std::string_view Few;
    std::string_view Many;
};

std::string_view RussianCountWord(std::int64_t Count, const TCountWord& Word);

// After a number written with a fractional part the word takes the form of
// "2 попытки" whatever the digits: "1,50 попытки", "3,25 попытки".
inline std::string_view RussianFractionWord(const TCountWord& Word) {
    return Word.Few;
}
