# The Debian package: `cmake --build <build> --target package` makes
# <name>_<version>_<architecture>.deb in the build folder, with the program,
# its desktop entry and icons, its AppStream metainfo, manual page, changelog
# and copyright.
find_program(ORVANE_DPKG dpkg)
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux" OR NOT ORVANE_DPKG)
  return()
endif()
include(GNUInstallDirs)

set(ORVANE_MAINTAINER_NAME "Orvane Sim Team")
set(ORVANE_HOMEPAGE "https://orvane.example/")
set(ORVANE_APPSTREAM_ID example.orvane.sim)
set(ORVANE_RELEASE_DATE 2026-12-23)
set(ORVANE_COPYRIGHT_YEARS 2026)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvane-sim)
set(CPACK_DEBIAN_PACKAGE_NAME ${CPACK_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR ${ORVANE_MAINTAINER_NAME})
set(CPACK_PACKAGE_CONTACT "${ORVANE_MAINTAINER_NAME} <team@orvane.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "refining cost simulator for an online role-playing game")
set(CPACK_PACKAGE_DESCRIPTION
    "Estimates what it costs to refine a piece of equipment from one level (0 to 11)
to a higher one (1 to 12) by playing the chances out attempt by attempt,
without stones or with the heavenly stone, the underground stone or the stone
of creation. Every attempt is logged as a coloured line; every run ends with
the number of attempts and the costs. The logs can be saved as RTF files.
The odds window (F9) gives the exact costs and chances of a climb in every
mode, its distribution as a chart and series of simulated runs on all
processor cores. The program keeps the odds window's place and fields in
~/.config/orvane-sim/.
The interface is in Russian.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Not "games": that section is for the games themselves, in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ORVANE_HOMEPAGE})
# The libraries come from dpkg-shlibdeps; Qt's own texts in Russian and the
# font that stands in for the windows' own, with the widths their fixed
# layouts were made for, are data that no library pulls in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# Folders as Debian has them, whatever the umask of the one who builds.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)

execute_process(COMMAND ${ORVANE_DPKG} --print-architecture OUTPUT_VARIABLE ORVANE_DEB_ARCHITECTURE
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(ORVANE_DEB_FILE
    ${CMAKE_BINARY_DIR}/${CPACK_DEBIAN_PACKAGE_NAME}_${PROJECT_VERSION}_${ORVANE_DEB_ARCHITECTURE}.deb)
execute_process(COMMAND date -u -R -d ${ORVANE_RELEASE_DATE}
                OUTPUT_VARIABLE ORVANE_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

set(package_files ${CMAKE_BINARY_DIR}/package)
configure_file(${CMAKE_CURRENT_LIST_DIR}/orvane-sim.metainfo.xml.in
               ${package_files}/${ORVANE_APPSTREAM_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${package_files}/copyright @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${package_files}/changelog @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/orvane-sim.1.in ${package_files}/orvane-sim.1 @ONLY)
# Compressed without a name or time stamp, so that every build packs the
# same bytes.
foreach(text changelog orvane-sim.1)
  execute_process(COMMAND gzip -9 -n -c ${package_files}/${text}
                  OUTPUT_FILE ${package_files}/${text}.gz COMMAND_ERROR_IS_FATAL ANY)
endforeach()

install(FILES ${package_files}/${ORVANE_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${package_files}/copyright ${package_files}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_DEBIAN_PACKAGE_NAME})
install(FILES ${package_files}/orvane-sim.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
