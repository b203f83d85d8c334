#pragma once

#include <QString>

// Where the windows keep what they remember between starts: one INI file,
// <the user's config folder>/orvane-sim/orvane-sim.conf, a group a window.
QString SettingsFile();
// Folder in place of the user's config folder from now on, for a program
// that must leave the user's settings alone (the tests, each in a folder of
// its own: on Windows the config folder comes from the system, not from
// anything a test could set).
void KeepSettingsIn(const QString& Folder);
