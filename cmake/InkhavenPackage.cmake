# The Debian package: `cpack -G DEB` in a build folder. Its dependencies are worked out from the
# shared libraries the executable links (dpkg-shlibdeps, from dpkg-dev), plus what Qt loads at
# run time and no linker sees.
set(INKHAVEN_MAINTAINER "Inkhaven developers <developers@inkhaven.org>"
    CACHE STRING "The Debian package's maintainer, as name and e-mail address")

set(CPACK_PACKAGE_NAME inkhaven)
set(CPACK_PACKAGE_VENDOR "The Inkhaven developers")
set(CPACK_PACKAGE_CONTACT "${INKHAVEN_MAINTAINER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "organiser for novelists: books, characters, plots, chapters and scenes")
set(CPACK_PACKAGE_DESCRIPTION
    "Inkhaven keeps any number of books, and for each book its data, word-count target and\n"
    "schedule, characters, settings, a tree of plots and a tree of chapters and scenes with\n"
    "story dates and the cast of every scene. It counts the words of linked manuscripts, draws\n"
    "statistics charts, writes a plain-text book report and keeps an idea notebook.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${INKHAVEN_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds its window-system plugin at run time; without it the window cannot open.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Help, Content and linked documents open through the desktop's xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")

include(CPack)
