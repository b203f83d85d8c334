# The exact odds of every climb: time per (mode, S, E) and for the whole table.
add_executable(odds-bench odds_bench.cpp)
target_link_libraries(odds-bench PRIVATE orvane_core)
