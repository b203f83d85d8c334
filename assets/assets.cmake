# The picture and the icon are painted by the project's own tool at build
# time, so no artwork from elsewhere enters the program.
find_package(Qt6 REQUIRED COMPONENTS Gui)

add_executable(paint-assets ${PROJECT_SOURCE_DIR}/tools/paint-assets/PaintAssets.cpp)
target_link_libraries(paint-assets PRIVATE Qt6::Gui)

set(ORVANE_ASSETS_DIR ${CMAKE_BINARY_DIR}/assets)
set(ORVANE_PICTURE ${ORVANE_ASSETS_DIR}/picture.png)
set(ORVANE_ICON ${ORVANE_ASSETS_DIR}/icon.png)

add_custom_command(
  OUTPUT ${ORVANE_PICTURE} ${ORVANE_ICON}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVANE_ASSETS_DIR}
  COMMAND paint-assets ${ORVANE_PICTURE} ${ORVANE_ICON}
  DEPENDS paint-assets
  COMMENT "Painting the picture and the icon"
  VERBATIM)

include(GNUInstallDirs)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/orvane-sim.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ORVANE_ICON}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
        RENAME orvane-sim.png)
