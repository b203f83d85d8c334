add_executable(core-bench core_bench.cpp)
target_link_libraries(core-bench PRIVATE orvane_core)
