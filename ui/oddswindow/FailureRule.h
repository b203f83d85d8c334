#pragma once

// Where a failure sends an item that already stands at +S when the climb
// S -> E is asked about. In the game a failure without a stone (or with the
// heavenly stone) drops it to 0, the underground stone one level, never
// below 0: the climb 0 -> E entered at +S. The main window's runs start
// again at S instead and never fall below it.
enum class TFailureRule { Game, MainWindowRuns };
