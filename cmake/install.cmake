# What `cmake --install` puts under the prefix, and the Debian package CPack builds from it.
include(GNUInstallDirs)

set(PRINTER_TOOLS_ICON_SIZES 16 22 24 32 48 64 128 256)

# printer_tools_install_program(<target>): the program, its desktop entry
# (resources/<target>/<target>.desktop) and its icon at every size of the icon theme.
function(printer_tools_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/resources/${target}/${target}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  set(icons ${CMAKE_BINARY_DIR}/icons/${target})
  set(rendered)
  foreach(size IN LISTS PRINTER_TOOLS_ICON_SIZES)
    list(APPEND rendered ${icons}/${size}x${size}/apps/${target}.png)
  endforeach()
  add_custom_command(OUTPUT ${rendered}
    # A sanitizer build's leak check at exit must not fail the build over the window system's
    # allocations.
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:icon-render> ${target} ${icons} ${PRINTER_TOOLS_ICON_SIZES}
    DEPENDS icon-render
    COMMENT "Rendering the ${target} icon")
  add_custom_target(${target}_icons ALL DEPENDS ${rendered})
  install(DIRECTORY ${icons}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
endfunction()

# Tab completion of printer-setting's commands, options, settings and values in bash.
install(FILES ${PROJECT_SOURCE_DIR}/resources/cli/printer-setting.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME printer-setting)

# USB printer-class nodes for the lp group and the person at the desk.
install(FILES ${PROJECT_SOURCE_DIR}/resources/udev/70-printer-tools.rules
        DESTINATION lib/udev/rules.d)

set(PRINTER_TOOLS_PACKAGE_NAME "thermal-printer-tools")
set(PRINTER_TOOLS_MAINTAINER "Thermal printer tools developers <printer-tools@example.org>"
    CACHE STRING "Name and address of whoever builds the Debian package: its Maintainer field \
and the signature of its changelog")
set(PRINTER_TOOLS_SCREENSHOT_URL ""
    CACHE STRING "Where the pictures of docs/screenshots are published (https://...), for the \
AppStream metadata that software centres show; without it the metadata lists no screenshot")
set(package_doc ${CMAKE_INSTALL_DATADIR}/doc/${PRINTER_TOOLS_PACKAGE_NAME})

# The releases listed in NEWS, newest first, for the AppStream metadata; the newest one dates
# the manual pages, so that a build does not change them.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/NEWS)
file(STRINGS ${PROJECT_SOURCE_DIR}/NEWS release_lines
     REGEX "^[0-9][0-9A-Za-z.+~]* \\([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]\\)$")
set(PRINTER_TOOLS_RELEASES "")
foreach(line IN LISTS release_lines)
  string(REGEX REPLACE "^([^ ]+) \\((.+)\\)$" "    <release version=\"\\1\" date=\"\\2\"/>"
         release "${line}")
  string(APPEND PRINTER_TOOLS_RELEASES "${release}\n")
endforeach()
string(REGEX REPLACE "\n$" "" PRINTER_TOOLS_RELEASES "${PRINTER_TOOLS_RELEASES}")
if(NOT release_lines)
  message(FATAL_ERROR "NEWS lists no release (a line \"VERSION (YYYY-MM-DD)\")")
endif()
list(GET release_lines 0 newest_release)
string(REGEX REPLACE "^.*\\((.+)\\)$" "\\1" newest_release_date "${newest_release}")
execute_process(COMMAND date -u -d "${newest_release_date}" +%s
                OUTPUT_VARIABLE PRINTER_TOOLS_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

# The licence in Debian's machine-readable form, and the changelog made from NEWS (gzip -9n:
# the most compression and no time stamp, as Debian packages keep it).
install(FILES ${PROJECT_SOURCE_DIR}/resources/debian/copyright DESTINATION ${package_doc})
# The JSON documents printer-setting writes, for scripts and the fleet collection.
install(FILES ${PROJECT_SOURCE_DIR}/docs/printer-setting-json.md DESTINATION ${package_doc})
set(changelog ${CMAKE_BINARY_DIR}/debian/changelog)
add_custom_command(OUTPUT ${changelog}.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/debian
  COMMAND ${PROJECT_SOURCE_DIR}/cmake/news-to-changelog ${PROJECT_SOURCE_DIR}/NEWS ${changelog}
          ${PRINTER_TOOLS_PACKAGE_NAME} ${PROJECT_VERSION} bookworm ${PRINTER_TOOLS_MAINTAINER}
  COMMAND gzip -9nf ${changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/NEWS ${PROJECT_SOURCE_DIR}/cmake/news-to-changelog
  COMMENT "Writing the Debian changelog from NEWS"
  VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${changelog}.gz)
install(FILES ${changelog}.gz DESTINATION ${package_doc})

# Manual pages: scdoc sources in docs/man, turned into roff and gzipped at build time.
find_program(SCDOC_EXECUTABLE scdoc REQUIRED)
set(PRINTER_TOOLS_MAN_PAGES varnex.1 olvast.1 quorra.1 printer-setting.1 virtual-printer.1)
set(man_pages)
foreach(page IN LISTS PRINTER_TOOLS_MAN_PAGES)
  set(source ${PROJECT_SOURCE_DIR}/docs/man/${page}.scd)
  set(roff ${CMAKE_BINARY_DIR}/man/${page})
  add_custom_command(OUTPUT ${roff}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${PRINTER_TOOLS_RELEASE_EPOCH}
            sh -c "\"$1\" < \"$2\" > \"$3\" && gzip -9nf \"$3\"" scdoc
            ${SCDOC_EXECUTABLE} ${source} ${roff}
    DEPENDS ${source}
    COMMENT "Writing the manual page ${page}"
    VERBATIM)
  list(APPEND man_pages ${roff}.gz)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# AppStream metadata for software centres, with the releases listed in NEWS.
foreach(program IN ITEMS varnex olvast quorra)
  set(metainfo org.thermal_printer_tools.${program}.metainfo.xml)
  file(READ ${PROJECT_SOURCE_DIR}/resources/metainfo/${metainfo}.in metainfo_text)
  if(PRINTER_TOOLS_SCREENSHOT_URL STREQUAL "")
    # No published pictures: no screenshot that would point nowhere.
    string(REGEX REPLACE "  <screenshots>.*</screenshots>\n" "" metainfo_text "${metainfo_text}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${PROJECT_SOURCE_DIR}/resources/metainfo/${metainfo}.in)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/metainfo/${metainfo} CONTENT "${metainfo_text}" @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/metainfo/${metainfo}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endforeach()

set(CPACK_PACKAGE_NAME ${PRINTER_TOOLS_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "Thermal printer tools")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Setting tools for 58/80 mm receipt printers and label printers")
# Debian shows the long description as it is written: lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Desktop programs and a command-line tool that change the stored settings of
small thermal printers over USB, serial, parallel and Ethernet, plus a virtual
printer for trying them.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PRINTER_TOOLS_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
# The shared libraries (Qt 6 among them) are found by dpkg-shlibdeps; the platform plugins are
# loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${PROJECT_SOURCE_DIR}/resources/debian/postinst")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
