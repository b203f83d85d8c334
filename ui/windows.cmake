# The main window, the About window, the odds window and what they share.
# The odds window draws its chart with Qt Charts; a build for a system where
# no Qt Charts can be had (ORVANE_QT_CHARTS=OFF) paints it itself. The
# painted chart is built either way, so that its tests run everywhere.
if(ORVANE_QT_CHARTS)
  find_package(Qt6 REQUIRED COMPONENTS Widgets Charts)
  set(orvane_chart_dir ${CMAKE_CURRENT_LIST_DIR}/qtchart)
  set(orvane_chart_sources ${orvane_chart_dir}/OddsChart.cpp ${orvane_chart_dir}/OddsChart.h)
  set(orvane_chart_library Qt6::Charts)
else()
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  set(orvane_chart_dir ${CMAKE_CURRENT_LIST_DIR}/paintedchart)
  set(orvane_chart_sources ${orvane_chart_dir}/OddsChart.h)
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
  ${CMAKE_CURRENT_LIST_DIR}/ProgramIcon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramIcon.h
  ${CMAKE_CURRENT_LIST_DIR}/PictureBox.h
  ${CMAKE_CURRENT_LIST_DIR}/UpDown.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpDown.h
  ${CMAKE_CURRENT_LIST_DIR}/WebLink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowLook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AboutWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AboutWindow.h
  ${CMAKE_CURRENT_LIST_DIR}/MainWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainWindow.h
  ${orvane_chart_sources}
  ${CMAKE_CURRENT_LIST_DIR}/OddsPlot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OddsPlot.h
  ${CMAKE_CURRENT_LIST_DIR}/PaintedOddsChart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PaintedOddsChart.h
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
  FILES ${ORVANE_PICTURE} ${ORVANE_PICTURE_2X} ${ORVANE_ICON} ${ORVANE_WINDOW_ICONS})
