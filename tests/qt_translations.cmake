# Qt's own texts in Russian, against Debian's installed translations, in the
# program's own application object.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

add_executable(qt_translations_tests
  ${CMAKE_CURRENT_LIST_DIR}/qt_translations_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_main.cpp
  ${PROJECT_SOURCE_DIR}/app/SimApplication.cpp
  ${PROJECT_SOURCE_DIR}/app/SimApplication.h
)
set_target_properties(qt_translations_tests PROPERTIES AUTOMOC ON)
target_include_directories(qt_translations_tests PRIVATE ${PROJECT_SOURCE_DIR}/app)
target_link_libraries(qt_translations_tests PRIVATE
  orvane_qt_translations orvane_windows GTest::gtest)
gtest_discover_tests(qt_translations_tests PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
