# The picture and the icons, painted at build time by the project's own
# tool (tools/paint-assets), so no artwork from elsewhere enters the program.

set(ORVANE_ASSETS_DIR ${CMAKE_BINARY_DIR}/assets)
set(ORVANE_PICTURE ${ORVANE_ASSETS_DIR}/picture.png)
# The same picture at twice the pixels, for screens scaled past 100 %.
set(ORVANE_PICTURE_2X ${ORVANE_ASSETS_DIR}/picture@2x.png)
set(ORVANE_ICON ${ORVANE_ASSETS_DIR}/icon.png)
# The icon theme's sizes besides the program's own 256 pixels.
set(ORVANE_THEME_ICON_SIZES 48 128)
# The sizes title bars, task bars and window switchers show, painted for each
# rather than scaled down from 256 pixels.
set(ORVANE_WINDOW_ICON_SIZES 16 32 48)

# One command an image, so that no two targets share a command's outputs.
function(orvane_paint what file)
  add_custom_command(
    OUTPUT ${file}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVANE_ASSETS_DIR}
    COMMAND paint-assets ${what} ${file}
    DEPENDS paint-assets
    COMMENT "Painting ${file}"
    VERBATIM)
endfunction()
orvane_paint(picture ${ORVANE_PICTURE})
orvane_paint(picture@2x ${ORVANE_PICTURE_2X})
orvane_paint(256 ${ORVANE_ICON})
set(painted_icon_sizes ${ORVANE_THEME_ICON_SIZES} ${ORVANE_WINDOW_ICON_SIZES})
list(REMOVE_DUPLICATES painted_icon_sizes)
foreach(size IN LISTS painted_icon_sizes)
  orvane_paint(${size} ${ORVANE_ASSETS_DIR}/icon-${size}.png)
endforeach()
# For Windows: the icon file the program and its installer carry, and the
# picture at the side of the installer's first and last pages. The
# installer's script (scripts/windows/installer.sh) takes both from here.
if(WIN32)
  set(ORVANE_WINDOWS_ICON ${ORVANE_ASSETS_DIR}/orvane-sim.ico)
  orvane_paint(windows-icon ${ORVANE_WINDOWS_ICON})
  orvane_paint(installer-side ${ORVANE_ASSETS_DIR}/installer-side.bmp)
  add_custom_target(windows_assets ALL
                    DEPENDS ${ORVANE_WINDOWS_ICON} ${ORVANE_ASSETS_DIR}/installer-side.bmp)
  set_property(GLOBAL PROPERTY ORVANE_WINDOWS_ICON ${ORVANE_WINDOWS_ICON})
endif()
set(theme_icons)
foreach(size IN LISTS ORVANE_THEME_ICON_SIZES)
  list(APPEND theme_icons ${ORVANE_ASSETS_DIR}/icon-${size}.png)
endforeach()
add_custom_target(theme_icons ALL DEPENDS ${theme_icons})
set(ORVANE_WINDOW_ICONS)
foreach(size IN LISTS ORVANE_WINDOW_ICON_SIZES)
  list(APPEND ORVANE_WINDOW_ICONS ${ORVANE_ASSETS_DIR}/icon-${size}.png)
endforeach()

include(GNUInstallDirs)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/orvane-sim.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ORVANE_ICON}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
        RENAME orvane-sim.png)
foreach(size IN LISTS ORVANE_THEME_ICON_SIZES)
  install(FILES ${ORVANE_ASSETS_DIR}/icon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME orvane-sim.png)
endforeach()
