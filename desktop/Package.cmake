# The Debian package (cpack -G DEB in the build folder): everything `cmake --install` puts under
# /usr, stripped. Its names begin with zarvo, so it installs beside Debian's XScreenSaver
# packages, whose moire it leaves alone.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zarvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "four palette-animated screen savers in the manner of Windows 3.1")
# Debian shows the description as it stands: no line of it may pass 80 columns.
set(CPACK_PACKAGE_DESCRIPTION "Cyclics (zarvo-trails), Patterns (zarvo-moire), Plasma (zarvo-clouds)
and Polygons (zarvo-shapes) draw with the 235 entries of one animated
palette, so the colours flow without anything being redrawn. They run on
their own or as XScreenSaver hacks; zarvo-capture records any of them to
an animated GIF or a PNG.
Photosensitivity warning: the savers animate colour quickly over the whole
screen.")
set(CPACK_PACKAGE_CONTACT "${ZARVO_PACKAGE_CONTACT}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The dialogs' text is drawn with a free sans font that fontconfig finds.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xscreensaver")
include(CPack)
