# The reader is compiled in directly so that its tests do not wait for the
# rest of the log pane.
find_package(Qt6 REQUIRED COMPONENTS Core)
add_executable(logfilereader_tests
  logfilereader_test.cpp
  ${PROJECT_SOURCE_DIR}/ui/logpane/LogFileReader.cpp
  ${PROJECT_SOURCE_DIR}/ui/logpane/RtfReader.cpp
)
target_include_directories(logfilereader_tests PRIVATE ${PROJECT_SOURCE_DIR}/ui/logpane)
target_link_libraries(logfilereader_tests PRIVATE orvane_core Qt6::Core GTest::gtest_main)
gtest_discover_tests(logfilereader_tests)
