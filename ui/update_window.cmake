# The update window and the update check's window side.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

add_library(orvane_update_window STATIC
  ${CMAKE_CURRENT_LIST_DIR}/DownloadProgressReceiver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DownloadProgressReceiver.h
  ${CMAKE_CURRENT_LIST_DIR}/UpdateCheckWindowHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpdateCheckWindowHost.h
  ${CMAKE_CURRENT_LIST_DIR}/UpdateFoldersAtStart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpdateFoldersAtStart.h
  ${CMAKE_CURRENT_LIST_DIR}/UpdateWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpdateWindow.h
)
set_target_properties(orvane_update_window PROPERTIES AUTOMOC ON)
target_include_directories(orvane_update_window PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(orvane_update_window PUBLIC orvane_update orvane_look orvane_windows
                      orvane_keyboard Qt6::Widgets)
