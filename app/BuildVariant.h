#pragma once

class TMainWindow;

// What the test build of the program does differently from the program users
// get. The user's program links UserBuild.cpp; the test build links its own
// version (tests/app_test_build.cpp) in its place, so nothing from outside the
// program can change either in a user's copy.

// The address the first activation fetches the check file from.
const char* CheckFileAddress();

// Called with the main window before it shows.
void OnMainWindowCreated(TMainWindow& Window);
