#pragma once

#include <stdexcept>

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
