# Debian package: `cpack -G DEB` in the build directory. Included from the top level once every
# install rule is known, because include(CPack) writes its configuration at that point.
set(CPACK_PACKAGE_NAME quizarria)
set(CPACK_PACKAGE_VENDOR "Quizarria")
set(CPACK_PACKAGE_CONTACT "Quizarria <dev@quizarria.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "juego de preguntas sobre una saga de fantasía")
set(CPACK_PACKAGE_DESCRIPTION
    "Quizarria es un pequeño juego de preguntas en castellano para un jugador sobre una saga de\n\
fantasía de libros y películas: ocho preguntas que se contestan con botones, eligiendo una\n\
imagen o escribiendo la respuesta, y una pantalla final que suma los aciertos y los fallos.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not a linked library, so dpkg-shlibdeps cannot see it: every text is drawn in Liberation Sans.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")

include(CPack)
