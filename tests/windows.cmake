find_package(Qt6 REQUIRED COMPONENTS Widgets Test)

add_executable(window_tests
  window_main.cpp
  window_about_test.cpp
  window_controls_test.cpp
  window_keyboard_test.cpp
  window_levels_test.cpp
  window_odds_chart_test.cpp
  window_odds_copy_test.cpp
  window_odds_layout_test.cpp
  window_odds_plans_test.cpp
  window_odds_look_test.cpp
  window_odds_settings_test.cpp
  window_odds_test.cpp
  window_run_test.cpp
  window_startup_test.cpp
  UnopenableFile${ORVANE_PLATFORM}.cpp
  ${PROJECT_SOURCE_DIR}/app/SimApplication.cpp
  ${PROJECT_SOURCE_DIR}/app/SimApplication.h
)
set_target_properties(window_tests PROPERTIES AUTOMOC ON)
target_include_directories(window_tests PRIVATE ${PROJECT_SOURCE_DIR}/app)
target_link_libraries(window_tests PRIVATE orvane_windows orvane_test_platform Qt6::Test GTest::gtest)
# The summaries the tests expect depend on the locale, which they take from
# LC_ALL; ENVIRONMENT_MODIFICATION because a list would not survive the
# discovery.
gtest_discover_tests(window_tests PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen
                     ENVIRONMENT_MODIFICATION LC_ALL=set:en_US.UTF-8)
# Once more where the decimal separator is a comma, as for the program's own
# users (tools/make-test-locales.sh compiles the locale).
# Under Wine the user's number format follows the locale of the latest
# program started, so there these run alone.
if(WIN32)
  set(orvane_other_locale_serial RUN_SERIAL TRUE)
endif()
gtest_discover_tests(window_tests TEST_SUFFIX .ru_RU
                     PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen
                     ENVIRONMENT_MODIFICATION LC_ALL=set:ru_RU.UTF-8 ${orvane_other_locale_serial})
