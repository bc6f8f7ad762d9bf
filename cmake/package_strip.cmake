# Run by cpack on the staged files before it packs them
# (CPACK_PRE_BUILD_SCRIPTS): strips the programs and the drawing module as
# Debian's packaging does, of their symbols, their debugging information and
# the compiler's notes.
file(GLOB_RECURSE files LIST_DIRECTORIES false ${CPACK_TEMPORARY_DIRECTORY}/*)
foreach(file IN LISTS files)
  if(IS_SYMLINK ${file})
    continue()
  endif()
  file(READ ${file} magic LIMIT 4 HEX)
  if(NOT magic STREQUAL "7f454c46")
    continue()
  endif()
  set(unneeded "")
  if(file MATCHES "\\.so$")
    set(unneeded --strip-unneeded)
  endif()
  execute_process(COMMAND ${CPACK_ZORVANE_STRIP} --remove-section=.comment --remove-section=.note ${unneeded} ${file}
    RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "strip ${file} failed: ${errors}")
  endif()
endforeach()
