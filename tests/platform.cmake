# What the tests ask of the operating system (environment, sockets, child
# processes, file modes), each with a Posix and a Windows form.
add_library(orvane_test_platform STATIC
  ${CMAKE_CURRENT_LIST_DIR}/FileModes${ORVANE_PLATFORM}.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessLocale${ORVANE_PLATFORM}.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunCommand${ORVANE_PLATFORM}.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemReason${ORVANE_PLATFORM}.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestEnvironment${ORVANE_PLATFORM}.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestSockets${ORVANE_PLATFORM}.cpp
)
target_include_directories(orvane_test_platform PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(orvane_test_platform PUBLIC orvane_core)
if(WIN32)
  target_link_libraries(orvane_test_platform PUBLIC ws2_32)
endif()
