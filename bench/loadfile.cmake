# LoadFile of unusual developer files and of a saved run: time and peak
# memory of each. The run is logged as the tests log one (tests/PaneRun.h).
add_executable(loadfile-bench loadfile_bench.cpp)
target_include_directories(loadfile-bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(loadfile-bench PRIVATE orvane_logpane)
