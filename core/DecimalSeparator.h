#pragma once

// The decimal separator of the user's numeric locale settings. Read from the
// settings themselves, never from the process's C locale, so that it is the
// same whether or not something has called setlocale.
char UserDecimalSeparator();
