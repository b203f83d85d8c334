# The update check, the check file and the download, against a scripted
# HTTP server on 127.0.0.1 that the tests start themselves.
add_library(orvane_update_test_support STATIC
  ${CMAKE_CURRENT_LIST_DIR}/update_local_http_server.cpp
  ${CMAKE_CURRENT_LIST_DIR}/update_test_folder.cpp
)
target_include_directories(orvane_update_test_support PUBLIC ${CMAKE_CURRENT_LIST_DIR})
find_package(Threads REQUIRED)
target_link_libraries(orvane_update_test_support PUBLIC orvane_test_platform Threads::Threads)

add_executable(update_tests
  ${CMAKE_CURRENT_LIST_DIR}/update_check_file_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/update_check_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/update_download_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/update_file_name_test.cpp
)
target_link_libraries(update_tests PRIVATE orvane_update orvane_update_test_support GTest::gtest_main)
# Downloads over https from a local TLS server, which needs OpenSSL: on
# Linux only, where curl's TLS is OpenSSL's too.
if(NOT WIN32)
  find_package(OpenSSL REQUIRED)
  target_sources(update_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/update_download_https_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/update_local_https_server.cpp)
  target_link_libraries(update_tests PRIVATE OpenSSL::SSL OpenSSL::Crypto)
endif()
gtest_discover_tests(update_tests)

if(TARGET orvane_update_window)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  add_executable(update_window_tests ${CMAKE_CURRENT_LIST_DIR}/update_window_test.cpp)
  target_link_libraries(update_window_tests PRIVATE
    orvane_update_window orvane_update_test_support Qt6::Test GTest::gtest)
  gtest_discover_tests(update_window_tests PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endif()
