# LoadFile of unusual developer files: time and peak memory of each.
add_executable(loadfile-bench loadfile_bench.cpp)
target_link_libraries(loadfile-bench PRIVATE orvane_logpane)
