# Installing: the GNU and freedesktop layout below the prefix. The programs
# find their pieces from their own place by this same layout
# (src/platform/install_layout_linux.cpp), so the folders are fixed here
# rather than configurable.
set(ZORVANE_APP_ID example.lumavex.zorvane)
set(ZORVANE_LIB_DIR lib/zorvane)
set(ZORVANE_DATA_DIR share/zorvane)
set(ZORVANE_DOC_DIR share/doc/zorvane)

install(TARGETS zorvane DESTINATION bin)
install(TARGETS zorvane-desktop zorvane-layers DESTINATION ${ZORVANE_LIB_DIR})
install(FILES ${HANDDRAWN_PACK} DESTINATION ${ZORVANE_DATA_DIR}/gfx)
install(FILES samples/landscape.jpg DESTINATION ${ZORVANE_DATA_DIR}/samples)
install(FILES ${MANUAL_BUILD}/manual.html DESTINATION ${ZORVANE_DOC_DIR})
install(FILES ${MANUAL_PICTURES} DESTINATION ${ZORVANE_DOC_DIR}/pictures)

# Where Debian looks for them: the copyright and licences of what is
# installed, the sample photo's licence, and the changelog made from NEWS.
# The manual page and the changelog are compressed without a time stamp,
# so the same sources give the same files.
find_program(GZIP gzip REQUIRED)
set(PACKAGE_MAINTAINER "Lumavex <support@lumavex.example>")
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -DNEWS=${PROJECT_SOURCE_DIR}/NEWS -DOUT=${PROJECT_BINARY_DIR}/changelog -DPACKAGE=zorvane
    -DMAINTAINER=${PACKAGE_MAINTAINER} -P ${PROJECT_SOURCE_DIR}/cmake/changelog.cmake
  COMMAND ${GZIP} -9 -n -f ${PROJECT_BINARY_DIR}/changelog
  DEPENDS ${PROJECT_SOURCE_DIR}/NEWS ${PROJECT_SOURCE_DIR}/cmake/changelog.cmake VERBATIM)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/zorvane.1.gz
  COMMAND ${GZIP} -9 -n -c ${PROJECT_BINARY_DIR}/zorvane.1 > ${PROJECT_BINARY_DIR}/zorvane.1.gz
  DEPENDS ${PROJECT_BINARY_DIR}/zorvane.1 VERBATIM)
add_custom_target(package_documents ALL DEPENDS ${PROJECT_BINARY_DIR}/changelog.gz ${PROJECT_BINARY_DIR}/zorvane.1.gz)
add_dependencies(package_documents reference)  # which alone writes zorvane.1
install(FILES data/copyright samples/landscape.LICENSE.txt ${PROJECT_BINARY_DIR}/changelog.gz
        DESTINATION ${ZORVANE_DOC_DIR})
install(FILES ${PROJECT_BINARY_DIR}/zorvane.1.gz DESTINATION share/man/man1)
install(FILES ${PROJECT_BINARY_DIR}/completions/zorvane DESTINATION share/bash-completion/completions)
# zsh looks for completions of packages in vendor-completions below /usr
# and in site-functions below any other prefix (/usr/local). Only below
# /usr is the user manual registered with doc-base, which looks nowhere
# else.
install(CODE "
  set(zsh_folder site-functions)
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    set(zsh_folder vendor-completions)
    file(INSTALL ${PROJECT_SOURCE_DIR}/data/zorvane.doc-base DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/doc-base\"
         RENAME zorvane)
  endif()
  file(INSTALL ${PROJECT_BINARY_DIR}/completions/_zorvane
       DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/zsh/\${zsh_folder}\")")

# The desktop entry, the icons and the AppStream description, all named by
# the application's id.
configure_file(data/zorvane.desktop.in ${PROJECT_BINARY_DIR}/data/${ZORVANE_APP_ID}.desktop @ONLY)
configure_file(data/zorvane.metainfo.xml.in ${PROJECT_BINARY_DIR}/data/${ZORVANE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/data/${ZORVANE_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${PROJECT_BINARY_DIR}/data/${ZORVANE_APP_ID}.metainfo.xml DESTINATION share/metainfo)
foreach(size IN LISTS APP_ICON_SIZES)
  install(FILES ${ART_BUILD}/application/${size}/zorvane.png DESTINATION share/icons/hicolor/${size}x${size}/apps
          RENAME ${ZORVANE_APP_ID}.png)
endforeach()
install(FILES ${APP_ICON} DESTINATION share/icons/hicolor/scalable/apps RENAME ${ZORVANE_APP_ID}.svg)

# The Debian package: cpack -G DEB in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorvane)
set(CPACK_PACKAGE_VENDOR Lumavex)
set(CPACK_PACKAGE_CONTACT ${PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "JPEG to ZSoft PCX converter
Turns a JPEG photo into a 24-bit ZSoft PCX file, the format of Paintbrush and
of many older programs and devices, for instance to use a photo where only
PCX is read. On the way the picture can be rotated, resized and flipped, its
brightness, contrast and gamma corrected, turned grey, reduced to black and
white by a threshold or a dither, framed, and marked with a text or picture
watermark.

It has a desktop window for converting one photo at a time and a console
command with an option for every setting, which can also read the options
from a profile file.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.lumavex.example/zorvane/)
# The default watermark fonts, and the opener of the manual and web pages.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, fonts-dejavu-core, xdg-utils")
# Its dependencies are the packages of the shared libraries the programs
# link, found by dpkg-shlibdeps when cpack runs
# (cmake/package_depends.cmake). CPack's own search would take the drawing
# module in lib/zorvane/ for a public library and give the package ldconfig
# scripts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_ZORVANE_PROGRAMS_FILE ${PROJECT_BINARY_DIR}/package_programs.cmake)
file(GENERATE OUTPUT ${CPACK_ZORVANE_PROGRAMS_FILE} CONTENT
  "set(ZORVANE_PROGRAMS \"$<TARGET_FILE:zorvane>;$<TARGET_FILE:zorvane-desktop>;$<TARGET_FILE:zorvane-layers>\")\n")
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/package_depends.cmake)
# The staged programs are stripped as Debian strips them (CMake's own strip
# leaves the compiler's notes in).
set(CPACK_ZORVANE_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/package_strip.cmake)
include(CPack)
