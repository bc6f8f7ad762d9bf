# Read by cpack before it makes a package (CPACK_PROJECT_CONFIG_FILE): the
# Debian package's dependencies are the packages of the shared libraries
# that its programs and its drawing module link, as dpkg-shlibdeps finds
# them in the build.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
include(${CPACK_ZORVANE_PROGRAMS_FILE})
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT DPKG_SHLIBDEPS)
  message(FATAL_ERROR "dpkg-shlibdeps (package dpkg-dev) finds the package's dependencies; it is not installed")
endif()
# dpkg-shlibdeps looks for a source package's control file where it runs.
set(folder ${CPACK_PACKAGE_DIRECTORY}/shlibdeps)
file(REMOVE_RECURSE ${folder})
file(WRITE ${folder}/debian/control "")
execute_process(COMMAND ${DPKG_SHLIBDEPS} -O ${ZORVANE_PROGRAMS} WORKING_DIRECTORY ${folder}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
file(REMOVE_RECURSE ${folder})
if(NOT result EQUAL 0 OR NOT output MATCHES "shlibs:Depends=([^\n]+)")
  message(FATAL_ERROR "dpkg-shlibdeps failed: ${result}\n${errors}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
