# The log pane: its document, the view's paging and editing, a run's steps
# in blocks, RTF files.
add_executable(logpane_tests
  logpane_main.cpp
  logpane_document_test.cpp
  logpane_pane_test.cpp
  logpane_steps_test.cpp
  logpane_files_test.cpp
  FileLimits${ORVANE_PLATFORM}.cpp
  OrdinaryUser${ORVANE_PLATFORM}.cpp
)
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(logpane_tests PRIVATE orvane_logpane orvane_test_platform Qt6::Test GTest::gtest)
gtest_discover_tests(logpane_tests PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen
                     DISCOVERY_TIMEOUT 60)
# The view once more on scaled desktops, where a logical pixel is more than
# one device pixel.
foreach(scale 1.5 2)
  add_test(NAME LogPaneView.AtScale${scale} COMMAND logpane_tests --gtest_filter=LogPaneView.*)
  set_tests_properties(LogPaneView.AtScale${scale} PROPERTIES
                       ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=${scale}")
endforeach()

# refine-trace writing the logs through real panes.
add_executable(logpane_trace_tests logpane_main.cpp logpane_trace_test.cpp)
target_link_libraries(logpane_trace_tests PRIVATE orvane_logpane orvane_test_platform GTest::gtest)
target_include_directories(logpane_trace_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_compile_definitions(logpane_trace_tests PRIVATE REFINE_TRACE_PATH="$<TARGET_FILE:refine-trace>")
add_dependencies(logpane_trace_tests refine-trace)
# Windows keeps the number format per user, shared by every process: the
# tests that set it for the tool they run run alone there.
if(WIN32)
  set(orvane_trace_test_serial RUN_SERIAL TRUE)
endif()
gtest_discover_tests(logpane_trace_tests PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen
                     ${orvane_trace_test_serial} DISCOVERY_TIMEOUT 60)
