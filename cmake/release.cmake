# The release this source is, from the newest entry of NEWS ("2.5
# (2026-12-11)"): its date dates the manual page, the AppStream release and
# the package's changelog, so the same sources make the same files whatever
# the day of the build.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/NEWS)
file(STRINGS ${PROJECT_SOURCE_DIR}/NEWS release_line REGEX "^[0-9][0-9.]* \\([0-9-]+\\)$" LIMIT_COUNT 1)
if(NOT release_line MATCHES "^([0-9.]+) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
  message(FATAL_ERROR "NEWS: no entry \"VERSION (YYYY-MM-DD)\"")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "NEWS: the newest entry is ${CMAKE_MATCH_1}, the project is ${PROJECT_VERSION}")
endif()
set(ZORVANE_RELEASE_DATE ${CMAKE_MATCH_2})
