/*
 * Splits command text into words and runs commands under a chosen locale.
 */
#include "tests/support/RunCommand.h"

#include "tests/support/ProcessLocale.h"

std::vector<std::string> ShellWords(const std::string& Text) {
    std::vector<std::string> Words;
    std::string Word;
    bool InWord = false;
    bool Quoted = false;
    for (const char C : Text) {
        if (Quoted) {
            if (C == '\'')
                Quoted = false;
            else
                Word += C;
        } else if (C == '\'') {
            // A quote also opens a word, so '' gives an empty word and 'b c'd gives "b cd".
            Quoted = InWord = true;
        } else if (C == ' ') {
            // Further blanks in a row add no empty words.
            if (InWord)
                Words.push_back(Word);
            Word.clear();
            InWord = false;
        } else {
            Word += C;
            InWord = true;
        }
    }
    if (InWord)
        Words.push_back(Word);
    return Words;
}

TCommandResult RunCommandInLocale(TCommand Command, const char* Locale) {
    // Must be a named object, so that the format lasts until RunCommand returns.
    const TScopedNumericLocale UserFormat(Locale);
    Command.Environment.emplace_back("LC_ALL", Locale);
    return RunCommand(Command);
}
