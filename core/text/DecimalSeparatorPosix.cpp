#include "text/DecimalSeparator.h"

#include <cstdlib>
#include <langinfo.h>
#include <locale.h>
#include <string>
#include <string_view>

namespace {

// The locale the C library would take for LC_NUMERIC from the environment.
std::string LocaleNameFromEnvironment() {
    for (const char* Variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* Value = std::getenv(Variable);
        if (Value && *Value)
            return Value;
    }
    return "C";
}

// Languages that write a decimal comma, for when the named locale is not
// installed on this machine.
bool LanguageUsesDecimalComma(std::string_view Locale) {
    static constexpr std::string_view CommaLanguages[] = {
        "ru", "uk", "be", "kk", "bg", "sr", "mk", "pl", "cs", "sk", "sl", "hr", "bs", "lt",
        "lv", "et", "fi", "sv", "nb", "nn", "no", "da", "is", "de", "nl", "fr", "es", "it",
        "pt", "ro", "hu", "tr", "el", "az", "ka", "hy", "id", "vi", "ca", "eu", "gl"};
    const std::string_view Language = Locale.substr(0, Locale.find_first_of("_.@"));
    for (std::string_view Comma : CommaLanguages)
        if (Language == Comma)
            return true;
    return false;
}

} // namespace

char UserDecimalSeparator() {
    const std::string Name = LocaleNameFromEnvironment();
    if (locale_t Locale = newlocale(LC_NUMERIC_MASK, Name.c_str(), locale_t(nullptr))) {
        const char* Radix = nl_langinfo_l(RADIXCHAR, Locale);
        const char Separator = Radix && Radix[0] && !Radix[1] ? Radix[0] : '.';
        freelocale(Locale);
        return Separator;
    }
    return LanguageUsesDecimalComma(Name) ? ',' : '.';
}
