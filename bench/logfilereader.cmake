# The reader alone, beside the whole-buffer reader it replaced.
add_executable(logfilereader-bench
  logfilereader_bench.cpp
  ${PROJECT_SOURCE_DIR}/tests/oracle/WholeLogReader.cpp
  ${PROJECT_SOURCE_DIR}/tests/oracle/WholeRtfReader.cpp
)
target_include_directories(logfilereader-bench PRIVATE ${PROJECT_SOURCE_DIR}/tests/oracle)
target_link_libraries(logfilereader-bench PRIVATE orvane_logreader)
