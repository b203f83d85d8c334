# Qt's own texts in Russian, against Debian's installed translations.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

add_executable(qt_translations_tests ${CMAKE_CURRENT_LIST_DIR}/qt_translations_test.cpp)
target_link_libraries(qt_translations_tests PRIVATE
  orvane_qt_translations orvane_windows GTest::gtest)
gtest_discover_tests(qt_translations_tests PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
