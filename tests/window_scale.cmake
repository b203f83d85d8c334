# The windows on screens scaled to 100, 150 and 200 %.
orvane_application_test(window_scale_tests ${CMAKE_CURRENT_LIST_DIR}/window_scale_test.cpp)
target_link_libraries(window_scale_tests PRIVATE orvane_update_window orvane_update_test_support)
# What fits is a matter of the fonts' widths: under Wine, Windows' own
# platform (which needs no display) has the fonts players get, the offscreen
# one others.
if(WIN32)
  set(orvane_scale_platform windows)
else()
  set(orvane_scale_platform offscreen)
endif()
foreach(percent 100 150 200)
  math(EXPR whole "${percent} / 100")
  math(EXPR part "${percent} % 100")
  # One variable only: a list would come apart into properties of its own.
  gtest_discover_tests(window_scale_tests TEST_SUFFIX .At${percent}Percent
    PROPERTIES ENVIRONMENT QT_SCALE_FACTOR=${whole}.${part}
               ENVIRONMENT_MODIFICATION QT_QPA_PLATFORM=set:${orvane_scale_platform})
endforeach()
