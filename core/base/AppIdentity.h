#pragma once

// The program's name and version as it shows them.
inline constexpr const char* AppTitleAtStart = "Zezuvezov odiruro v2.1";
inline constexpr const char* AppTitle = "Zezuvezov odiruro Orvane 2.1 Build 137 Final";
inline constexpr const char* AppName = "Zezuvezov odiruro Orvane";
inline constexpr const char* AppVersionText = "Версия: 2.1 Build 137 Final";

// The name the desktop knows the program by: its executable, its window class
// and its folder in the user's cache.
inline constexpr const char* AppDesktopName = "orvane-sim";

// The build number that the update check compares the server's with.
inline constexpr int AppBuild = 137;
