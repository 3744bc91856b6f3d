# The installed layout and the Debian package.
#
#   bin/quirelta4817                                   the program
#   share/applications/quirelta4817.desktop            its desktop entry
#   share/icons/hicolor/NxN/apps/quirelta4817.png      its icon
#   share/quirelta4817/pictures/                       the built-in pictures of
#                                                      both looks, read only: a
#                                                      copy in the face folder
#                                                      replaces one
#   share/doc/quirelta4817/                            the README
#
# The program's pictures and help are compiled in, so it needs nothing else
# at run time. An installed program keeps its settings file and face folder
# in the user's configuration folder (ui/program_folder.h).
include(GNUInstallDirs)

set(icon_dir ${CMAKE_BINARY_DIR}/icons)
set(icon_stamp ${CMAKE_BINARY_DIR}/icons.stamp)
add_custom_command(OUTPUT ${icon_stamp}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${icon_dir}
  COMMAND quirelta_artwork ${CMAKE_BINARY_DIR}/icon_pictures --icons ${icon_dir}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/icon_pictures
  COMMAND ${CMAKE_COMMAND} -E touch ${icon_stamp}
  DEPENDS quirelta_artwork
  COMMENT "Drawing the program icon in the icon theme's sizes")
add_custom_target(program_icons ALL DEPENDS ${icon_stamp})

install(TARGETS quirelta4817 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/quirelta4817.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${icon_dir}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(DIRECTORY ${CMAKE_BINARY_DIR}/resources/artwork/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/quirelta4817/pictures)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quirelta4817)
set(CPACK_PACKAGE_VENDOR "quirelta4817")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "file manager that shows a folder as a bookshelf")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "quirelta4817 shows one folder as a bookshelf: its subfolders stand on the\n"
    "tiers as binders or books, divided by bookends that label, jump to other\n"
    "folders or start files. Where each item stands and what it carries is kept\n"
    "in hidden files beside the data.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "quirelta4817 maintainers <maintainers@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The libraries are found by dpkg-shlibdeps; the fonts of the font map and
# the transfer library, opened when a download starts, are named here,
# since nothing links them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4, fonts-ipafont-gothic, fonts-ipafont-mincho, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
