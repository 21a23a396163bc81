# Debian package: `cpack -G DEB` in the build directory. Included from the top level once every
# install rule is known, because include(CPack) writes its configuration at that point.
set(CPACK_PACKAGE_NAME quizarria)
set(CPACK_PACKAGE_VENDOR "Quizarria")
set(CPACK_PACKAGE_CONTACT "Quizarria <dev@quizarria.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "juego de preguntas sobre una saga de fantasía")
# dpkg shows the description as it is: every line fits in 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "Quizarria es un pequeño juego de preguntas en castellano para un jugador\n\
sobre una saga de fantasía de libros y películas: ocho preguntas que se\n\
contestan con botones, eligiendo una imagen o escribiendo la respuesta, y una\n\
pantalla final que suma los aciertos y los fallos.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not a linked library, so dpkg-shlibdeps cannot see it: every text is drawn in Liberation Sans.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")

# Every member of the package is dated with the last commit's time, unless the builder says
# otherwise: CPack takes the time from SOURCE_DATE_EPOCH when it makes the package.
if(QUIZARRIA_SOURCE_DATE_EPOCH)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/CPackSourceDate.cmake CONTENT [[
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} @QUIZARRIA_SOURCE_DATE_EPOCH@)
endif()
]] @ONLY)
  set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackSourceDate.cmake)
endif()

include(CPack)
