# The choice of the update check's folders, in the program's own application
# object, which gives the user's folders their name. The tests make program
# folders no user may write by mode bits, another user and a read-only mount:
# Posix systems only.
if(NOT WIN32)
  orvane_application_test(update_folder_tests ${CMAKE_CURRENT_LIST_DIR}/update_folders_test.cpp)
  target_link_libraries(update_folder_tests PRIVATE orvane_update_window orvane_update_test_support)
  gtest_discover_tests(update_folder_tests PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endif()
