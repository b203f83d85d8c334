# The main window, the About window, the odds window and what they share.
# The odds window draws its chart with Qt Charts. A build for a system where
# no Qt Charts can be had (ORVANE_ODDS_CHART=OFF) puts a note in its place.
if(ORVANE_ODDS_CHART)
  find_package(Qt6 REQUIRED COMPONENTS Widgets Charts)
  set(orvane_chart_dir ${CMAKE_CURRENT_LIST_DIR}/chart)
  set(orvane_chart_library Qt6::Charts)
else()
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  set(orvane_chart_dir ${CMAKE_CURRENT_LIST_DIR}/nochart)
  set(orvane_chart_library)
endif()

include(${PROJECT_SOURCE_DIR}/assets/assets.cmake)

add_library(orvane_windows STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ApplicationTitle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DigitEdit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DigitEdit.h
  ${CMAKE_CURRENT_LIST_DIR}/PlacedControls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlacedControls.h
  ${CMAKE_CURRENT_LIST_DIR}/PictureBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureBox.h
  ${CMAKE_CURRENT_LIST_DIR}/UpDown.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpDown.h
  ${CMAKE_CURRENT_LIST_DIR}/WebLink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowLook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AboutWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AboutWindow.h
  ${CMAKE_CURRENT_LIST_DIR}/MainWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainWindow.h
  ${orvane_chart_dir}/OddsChart.cpp
  ${orvane_chart_dir}/OddsChart.h
  ${CMAKE_CURRENT_LIST_DIR}/OddsTexts.h
  ${CMAKE_CURRENT_LIST_DIR}/OddsWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OddsWindow.h
)
set_target_properties(orvane_windows PROPERTIES AUTOMOC ON AUTORCC ON)
target_include_directories(orvane_windows PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${orvane_chart_dir})
target_link_libraries(orvane_windows PUBLIC orvane_core orvane_logpane orvane_keyboard Qt6::Widgets
                                             ${orvane_chart_library})

# Linked into whatever links the library, so the resources register themselves.
qt_add_resources(orvane_windows orvane_assets
  PREFIX /orvane
  BASE ${ORVANE_ASSETS_DIR}
  FILES ${ORVANE_PICTURE} ${ORVANE_PICTURE_2X} ${ORVANE_ICON})
