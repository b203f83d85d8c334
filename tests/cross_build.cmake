# A cross build's refine-trace prints, byte for byte, what the build
# machine's own refine-trace prints for the same arguments.
set(ORVANE_HOST_REFINE_TRACE "" CACHE FILEPATH
    "refine-trace built for the build machine, for a cross build to compare with")
if(CMAKE_CROSSCOMPILING AND ORVANE_HOST_REFINE_TRACE)
  add_test(NAME RefineTrace.SameBytesAsTheBuildMachines
           COMMAND ${PROJECT_SOURCE_DIR}/tools/windows/compare-trace.sh ${ORVANE_HOST_REFINE_TRACE}
                   ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:refine-trace>)
  # Under Wine the user's number format follows the locale of the latest
  # program started: one that runs beside it in another locale would change it.
  set_tests_properties(RefineTrace.SameBytesAsTheBuildMachines PROPERTIES RUN_SERIAL TRUE)
endif()
