find_package(Qt6 REQUIRED COMPONENTS Core)
add_executable(logfilereader-bench
  logfilereader_bench.cpp
  ${PROJECT_SOURCE_DIR}/ui/logpane/LogFileReader.cpp
  ${PROJECT_SOURCE_DIR}/ui/logpane/RtfReader.cpp
)
target_include_directories(logfilereader-bench PRIVATE ${PROJECT_SOURCE_DIR}/ui/logpane)
target_link_libraries(logfilereader-bench PRIVATE orvane_core Qt6::Core)
