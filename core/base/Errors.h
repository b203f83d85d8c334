#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// Errors the program shows to the user in its error box. what() is the UTF-8
// text; the box adds a closing full stop where the text has none.

// A text that must be a number is not one.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file could not be opened, created or written.
class EFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The error box's wording of Message: a closing full stop added where it has none.
inline std::string WithFullStop(std::string_view Message) {
    std::string Text(Message);
    if (Text.empty() || Text.back() != '.')
        Text += '.';
    return Text;
}
