# The Debian package, included by the top-level CMakeLists.txt after res/install.cmake:
#   cpack -G DEB --config build/CPackConfig.cmake  ->  rozadediz_<version>_<arch>.deb
# It holds the programs, the desktop files, the codec server's systemd unit with its system user,
# and the README with the examples in /usr/share/doc/rozadediz.

# The unit goes to /lib/systemd/system under the package's prefix /usr. Any other prefix
# (cmake --install --prefix ~/.local) keeps it below that prefix, with ExecStart pointing there.
install(CODE "set(VELIN_UNIT_SOURCE \"${CMAKE_CURRENT_SOURCE_DIR}/res/systemd/rozadediz-server@.service\")
              set(VELIN_BINDIR \"${CMAKE_INSTALL_BINDIR}\")")
install(CODE [[
  if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    file(INSTALL "${VELIN_UNIT_SOURCE}" DESTINATION "/lib/systemd/system")
  else()
    set(unit_path "${CMAKE_INSTALL_PREFIX}/lib/systemd/system/rozadediz-server@.service")
    file(READ "${VELIN_UNIT_SOURCE}" unit)
    string(REPLACE "/usr/bin/" "${CMAKE_INSTALL_PREFIX}/${VELIN_BINDIR}/" unit "${unit}")
    message(STATUS "Installing: $ENV{DESTDIR}${unit_path}")
    file(WRITE "$ENV{DESTDIR}${unit_path}" "${unit}")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${unit_path}")
  endif()
]])
install(FILES res/systemd/rozadediz.sysusers DESTINATION lib/sysusers.d RENAME rozadediz.conf)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
install(FILES res/systemd/low-port.conf res/systemd/rozadediz-server.env
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples/systemd)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rozadediz)
set(CPACK_PACKAGE_VENDOR "VELIN Rozadediz")
set(CPACK_PACKAGE_CONTACT "VELIN Rozadediz maintainers <rozadediz@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Control a VELIN audio codec over RS-232")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The desktop program rozadediz, the unattended codec server rozadediz-server
with its systemd unit and metrics for Prometheus, the command-line companion velinctl
and the codec simulator velin-sim.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The maintainer script falls back on adduser where systemd-sysusers is missing.
set(CPACK_DEBIAN_PACKAGE_DEPENDS adduser)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${CMAKE_CURRENT_SOURCE_DIR}/res/systemd/postinst ${CMAKE_CURRENT_SOURCE_DIR}/res/systemd/prerm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# Packaging and installing take what the build made; they never start a build of their own
# (the package test runs cpack while other tests use the binaries).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
