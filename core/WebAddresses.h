#pragma once

// The program's fixed web addresses.

// Where the update check fetches the check file from. Kept whole on one line
// so that the address can be found by searching for it.
// clang-format off
inline constexpr const char* CheckAddress = "https://sites.orvane.example/site/simulatororvane/config/pagetemplates/fmanager/update.sim?attredirects=0&d=1";
// clang-format on

// The tool's web site and its thread on the game's forum, opened in the browser.
inline constexpr const char* WebSiteAddress = "http://orvane.example/";
inline constexpr const char* ForumThreadAddress =
    "http://forum.orvane.example/showthread.php?t=1375";
