# The build settings for the web addresses: what a distributor may put in,
# and what is refused before it could reach the program's code.
add_test(NAME WebAddresses.BuildSettingsAreChecked
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/web_addresses_test.sh ${CMAKE_COMMAND}
                 ${PROJECT_SOURCE_DIR}/core/base/WebAddresses.cmake)
