add_executable(core_tests
  core/draw_source_test.cpp
  core/ascii_text_test.cpp
  core/parse_int32_test.cpp
  core/number_reading_test.cpp
  core/refine_rules_test.cpp
  core/refine_run_test.cpp
  core/run_summary_test.cpp
  core/refine_trace_test.cpp
  core/climb_moments_test.cpp
  core/plan_expectations_test.cpp
  core/cheapest_plan_test.cpp
  core/plan_frontier_test.cpp
  core/plan_report_test.cpp
  core/climb_distribution_test.cpp
  core/climb_series_test.cpp
  core/climb_series_law_test.cpp
  core/double_double_test.cpp
  core/odds_report_test.cpp
  core/number_text_test.cpp
  core/refine_odds_test.cpp
  core/budget_solver_test.cpp
  core/budget_simulation_test.cpp
)
if(NOT WIN32)
  target_sources(core_tests PRIVATE core/decimal_separator_posix_test.cpp)
endif()
target_link_libraries(core_tests PRIVATE orvane_core orvane_pcg orvane_odds_text
                      orvane_test_platform GTest::gtest_main)
target_include_directories(core_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_compile_definitions(core_tests PRIVATE REFINE_TRACE_PATH="$<TARGET_FILE:refine-trace>"
                                              REFINE_ODDS_PATH="$<TARGET_FILE:refine-odds>")
add_dependencies(core_tests refine-trace refine-odds)
if(WIN32)
  # Windows keeps the number format per user, shared by every process: the
  # tests that set it run alone.
  gtest_discover_tests(core_tests PROPERTIES RUN_SERIAL TRUE)
else()
  gtest_discover_tests(core_tests)
endif()
