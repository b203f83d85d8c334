# The streamed reader against the whole-buffer reader it replaced, kept here
# as the oracle, and against cases of its own.
add_executable(logfilereader_tests
  logfilereader_test.cpp
  logfilereader_stream_test.cpp
  oracle/WholeLogReader.cpp
  oracle/WholeRtfReader.cpp
)
target_include_directories(logfilereader_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/oracle)
target_compile_definitions(logfilereader_tests PRIVATE FUZZ_CORPUS_DIR="${PROJECT_SOURCE_DIR}/fuzz/corpus")
target_link_libraries(logfilereader_tests PRIVATE orvane_logreader GTest::gtest_main)
gtest_discover_tests(logfilereader_tests)
