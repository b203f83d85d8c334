# Each address lands in a string literal of the program, so each must be what
# an address may hold and nothing that could end the literal: a host name for
# the update check (always fetched over https), an http or https address for
# the two pages opened in the browser.
function(orvane_check_web_addresses check_host web_site forum_thread)
  set(host "[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]+)?")
  if(NOT check_host MATCHES "^${host}$")
    message(FATAL_ERROR "ORVANE_CHECK_HOST must be a host name, with a port at most: '${check_host}'")
  endif()
  foreach(page web_site forum_thread)
    if(NOT ${page} MATCHES "^https?://${host}(/[A-Za-z0-9._~!$&'()*+,;=:@%/?-]*)?$")
      message(FATAL_ERROR "the ${page} address must be an http or https address: '${${page}}'")
    endif()
  endforeach()
endfunction()

# cmake -DCHECK_HOST=... -DWEB_SITE=... -DFORUM_THREAD=... -P WebAddresses.cmake
# checks one set of values, as the tests do.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  orvane_check_web_addresses("${CHECK_HOST}" "${WEB_SITE}" "${FORUM_THREAD}")
endif()
