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

set(CPACK_PACKAGE_NAME "thermal-printer-tools")
set(CPACK_PACKAGE_VENDOR "Thermal printer tools")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Setting tools for 58/80 mm receipt printers and label printers")
set(CPACK_PACKAGE_DESCRIPTION
    "Desktop programs and a command-line tool that change the stored settings of small thermal printers over USB, serial, parallel and Ethernet, plus a virtual printer for trying them.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Thermal printer tools team <printer-tools@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
# The shared libraries (Qt 6 among them) are found by dpkg-shlibdeps; the platform plugins are
# loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${PROJECT_SOURCE_DIR}/resources/debian/postinst")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
