# SPDX-FileCopyrightText: 2026 The Quizarria developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Read by cpack once it has made the packages, before it hands them over (CPACK_POST_BUILD_SCRIPTS).
# Whatever kept CPack from reading the program's libraries, a package that depends on neither
# libc nor Qt would install and then fail to start: it is removed, and the build fails.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  execute_process(COMMAND dpkg-deb --field "${package}" Depends
                  OUTPUT_VARIABLE depends RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0 OR NOT depends MATCHES "(^|, )libc6 \\(>= " OR NOT depends MATCHES "(^|, )libqt6")
    file(REMOVE "${package}")
    message(FATAL_ERROR
      "The Debian package's Depends names no libc or no Qt library (\"${depends}\"): "
      "CPack did not find the libraries the program needs. The package is removed.")
  endif()
endforeach()
