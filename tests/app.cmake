# The program's start-up built once more, as a test build: the check file
# from a local server, a control line on standard input. Never installed.
if(TARGET orvane_app_start)
  find_package(Qt6 REQUIRED COMPONENTS Core)
  add_executable(orvane-sim-test-build ${CMAKE_CURRENT_LIST_DIR}/app_test_build.cpp)
  target_link_libraries(orvane-sim-test-build PRIVATE orvane_app_start orvane_command_line)

  add_executable(app_tests ${CMAKE_CURRENT_LIST_DIR}/app_test.cpp)
  target_compile_definitions(app_tests PRIVATE
    TEST_BUILD_PATH="$<TARGET_FILE:orvane-sim-test-build>" PROGRAM_SUFFIX="${CMAKE_EXECUTABLE_SUFFIX}")
  target_link_libraries(app_tests PRIVATE orvane_update_test_support Qt6::Core GTest::gtest)
  # Windows keeps the number format per user, shared by every process: the
  # tests that set it run alone there.
  if(WIN32)
    gtest_discover_tests(app_tests PROPERTIES RUN_SERIAL TRUE)
  else()
    gtest_discover_tests(app_tests)
  endif()
endif()
