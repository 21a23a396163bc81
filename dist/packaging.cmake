# SPDX-FileCopyrightText: 2026 The Quizarria developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Debian package: `cpack -G DEB` in the build directory. Included from the top level once every
# install rule is known, because include(CPack) writes its configuration at that point.
set(CPACK_PACKAGE_NAME quizarria)
set(CPACK_PACKAGE_VENDOR "Quizarria")
set(CPACK_PACKAGE_CONTACT "Quizarria <dev@quizarria.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "trivia quiz in Spanish about a fantasy saga")
# In English, as Debian's archive asks; the desktop entry and the metainfo carry the Spanish.
# dpkg shows the description as it is: every line fits in 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "Quizarria is a small trivia quiz in Spanish for one player about a fantasy\n\
saga of books and films: eight questions, answered with buttons, by choosing\n\
a picture or by typing the answer, and a last screen that adds up the right\n\
and the wrong answers.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not a linked library, so dpkg-shlibdeps cannot see it: every text is drawn in Liberation Sans.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
# The program uses Qt's private interfaces, which bind it to the one Qt release it was built
# with: dist/deb-before.cmake asks Qt's core library package how it names that release.
get_target_property(CPACK_QUIZARRIA_QT_CORE Qt6::Core LOCATION)

# Read by cpack as it makes the package: dist/deb-before.cmake checks that the package's
# dependencies can be computed and names the source packages of what is compiled in, and
# dist/deb-after.cmake reads the made package's Depends. They learn from these what the build knew.
set(CPACK_QUIZARRIA_SOURCE_DATE_EPOCH "${QUIZARRIA_SOURCE_DATE_EPOCH}")
set(CPACK_QUIZARRIA_TOOLKIT_CATALOGUE "${QUIZARRIA_TOOLKIT_CATALOGUE}")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/deb-before.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb-after.cmake)

include(CPack)
