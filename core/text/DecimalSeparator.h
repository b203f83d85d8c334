#pragma once

// The decimal separator of the user's numeric locale settings: on Windows
// the one set in the user's regional settings, elsewhere that of the numeric
// locale the environment names (LC_ALL, LC_NUMERIC, LANG, the first one set).
// Read from the settings themselves, never from the process's C locale, so
// that it is the same whether or not something has called setlocale. '.'
// where the setting is not one plain character.
char UserDecimalSeparator();
