# The choice of the update check's folders, with the program's own
# application object for the name its user folders carry.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

add_executable(update_folder_tests
  ${CMAKE_CURRENT_LIST_DIR}/update_folders_test.cpp
  ${PROJECT_SOURCE_DIR}/app/SimApplication.cpp
  ${PROJECT_SOURCE_DIR}/app/SimApplication.h
)
set_target_properties(update_folder_tests PROPERTIES AUTOMOC ON)
target_include_directories(update_folder_tests PRIVATE ${PROJECT_SOURCE_DIR}/app)
target_link_libraries(update_folder_tests PRIVATE
  orvane_update_window orvane_windows orvane_update_test_support GTest::gtest)
gtest_discover_tests(update_folder_tests PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
