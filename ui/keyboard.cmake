# Keyboard access that every window of the program shares: Enter on buttons,
# the menu bar from the keyboard.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

add_library(orvane_keyboard STATIC
  ${CMAKE_CURRENT_LIST_DIR}/EnterPressesButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnterPressesButton.h
  ${CMAKE_CURRENT_LIST_DIR}/MenuBarKeyboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuBarKeyboard.h
)
target_include_directories(orvane_keyboard PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(orvane_keyboard PUBLIC Qt6::Widgets)
