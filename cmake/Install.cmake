# Install layout and the Debian package. The program finds its content at
# <prefix>/share/stomp/content from its own place, so an install runs from any folder.
include(GNUInstallDirs)

install(TARGETS stomp RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/stomp/content)
install(FILES packaging/io.github.stompcity.Stomp.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/io.github.stompcity.Stomp.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256 512)
  install(FILES packaging/icons/stomp-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME stomp.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME stomp)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Stomp City developers")
set(CPACK_PACKAGE_CONTACT "Stomp City developers <stomp@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Casual 3D game: a giant walker crushes the city one stomp at a time")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Libraries from what the binary links; the font ships with the content.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The package carries the program without its debugging symbols.
set(CPACK_STRIP_FILES ON)
include(CPack)
