# The Debian package as built by the 'package' target (test.sh builds it
# before the tests run).
if(DEFINED ORVANE_DEB_FILE AND TARGET orvane-sim)
  add_test(NAME package_contents
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/package_test.sh ${ORVANE_DEB_FILE}
                   $<TARGET_FILE:orvane-sim> ${CPACK_DEBIAN_PACKAGE_NAME} ${PROJECT_VERSION}
                   ${ORVANE_APPSTREAM_ID})
endif()
