# Installation layout and the Debian package (CPack's DEB generator).
#
#   <prefix>/bin/lumo, lumo-cli         the programs
#   <prefix>/lib/lumo/firebird/         the engine folder: the product's firebird.conf
#                                       and links to the system's Firebird 3 plugins,
#                                       character sets and messages (arch-dependent)
#   <prefix>/share/lumo/                the template databases
#   <prefix>/share/applications, metainfo, mime/packages, icons/hicolor
#                                       the desktop's files (resources/desktop)
#
# The programs find the engine folder relative to their own folder
# (TQBFWAppLayout), so the build tree, an installation under /usr and a package
# unpacked under a scratch root all work. scripts/package builds the .deb.

if(TARGET lumo)
  install(TARGETS lumo RUNTIME DESTINATION bin)
endif()
install(TARGETS lumo-cli RUNTIME DESTINATION bin)

# The engine folder is installed from the one the build made next to the
# executables; its links stay links.
install(FILES ${CMAKE_SOURCE_DIR}/src/data/firebird.conf.in DESTINATION lib/lumo/firebird RENAME firebird.conf)
foreach(item plugins intl firebird.msg)
  install(CODE "
    set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/lumo/firebird/${item}\")
    file(REMOVE \"\${link}\")
    file(CREATE_LINK \"${LUMO_FIREBIRD_SYSTEM_DIR}/${item}\" \"\${link}\" SYMBOLIC)
    message(STATUS \"Link: \${link} -> ${LUMO_FIREBIRD_SYSTEM_DIR}/${item}\")")
endforeach()

# "install" and "package" take the programs as they were built; scripts/package
# builds the two programs first, not every test.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumo)
set(CPACK_PACKAGE_VENDOR MERIDOV)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "rede de prestadores e RPS da operadora de plano de saúde")
set(CPACK_PACKAGE_DESCRIPTION
    "O LUMO guarda os prestadores e os planos de uma operadora de plano de saúde e prepara o RPS que a ANS exige a cada mudança da rede. Traz o programa de janelas (lumo) e o de linha de comando (lumo-cli).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "MERIDOV <lumo@meridov.com.br>" CACHE STRING "Maintainer field of the Debian package")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.meridov.com.br)
# The libraries the programs link come from dpkg-shlibdeps; these are loaded
# at run time instead: the embedded engine and its tools (gbak, gfix, nbackup),
# Qt's Firebird driver, its platform plugins and its SVG icon reader.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "firebird3.0-server-core, firebird3.0-utils, libqt6sql6-ibase, libqt6svg6, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, hicolor-icon-theme, shared-mime-info, desktop-file-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
