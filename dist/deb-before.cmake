# SPDX-FileCopyrightText: 2026 The Quizarria developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Read by cpack for each package generator before it makes a package (CPACK_PROJECT_CONFIG_FILE).

# Every member of the package is dated with the last commit's time, unless the builder says
# otherwise: CPack takes the time from SOURCE_DATE_EPOCH when it makes the package.
if(CPACK_QUIZARRIA_SOURCE_DATE_EPOCH AND NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_QUIZARRIA_SOURCE_DATE_EPOCH})
endif()

if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

# CPack finds the libraries the program needs, and so the package's Depends, with `file` and
# dpkg-shlibdeps. Without dpkg-shlibdeps it only says so and makes the package anyway, depending
# on neither Qt nor libc: here that stops the build instead.
set(missing "")
# A file there that cannot be run is no program.
cmake_policy(SET CMP0109 NEW)
find_program(QUIZARRIA_FILE_PROGRAM file)
if(NOT QUIZARRIA_FILE_PROGRAM)
  string(APPEND missing "\n  file            (Debian package file)")
endif()
find_program(QUIZARRIA_SHLIBDEPS dpkg-shlibdeps)
if(QUIZARRIA_SHLIBDEPS)
  execute_process(COMMAND ${QUIZARRIA_SHLIBDEPS} --version
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
endif()
if(NOT QUIZARRIA_SHLIBDEPS OR NOT status EQUAL 0)
  string(APPEND missing "\n  dpkg-shlibdeps  (Debian package dpkg-dev)")
endif()
if(missing)
  message(FATAL_ERROR
    "Cannot make the Debian package: these are missing or do not run:${missing}\n"
    "Without them the package's Depends would name neither Qt nor libc. "
    "Install them (`./run package` installs what building the package needs, then builds it).")
endif()

# The program carries Qt's Spanish catalogue: the package names the source package it came
# from and its version (Built-Using), as Debian's policy asks of what is built in.
execute_process(COMMAND dpkg-query --search "${CPACK_QUIZARRIA_TOOLKIT_CATALOGUE}"
                OUTPUT_VARIABLE owner RESULT_VARIABLE status ERROR_QUIET)
string(REGEX REPLACE ":[^:]*$" "" owner "${owner}")
if(status EQUAL 0 AND owner MATCHES "^[a-z0-9.+-]+(:[a-z0-9-]+)?$")
  execute_process(COMMAND dpkg-query --show [=[--showformat=${source:Package} (= ${source:Version})]=] ${owner}
                  OUTPUT_VARIABLE built_using RESULT_VARIABLE status ERROR_QUIET)
endif()
if(NOT status EQUAL 0 OR NOT built_using MATCHES "^[a-z0-9.+-]+ \\(= [0-9][A-Za-z0-9.+~:-]*\\)$")
  message(FATAL_ERROR
    "Cannot make the Debian package: Qt's Spanish catalogue, compiled into the program, "
    "${CPACK_QUIZARRIA_TOOLKIT_CATALOGUE}, belongs to no installed Debian package, so the "
    "package cannot name where it came from (Built-Using). Install qt6-translations-l10n and "
    "configure a fresh build folder.")
endif()
# CPack writes only the fields it knows: Built-Using goes on a line of its own after Source.
set(CPACK_DEBIAN_PACKAGE_SOURCE "quizarria\nBuilt-Using: ${built_using}")

# The one Qt release the program's private interfaces hold for, as Qt's core library package
# provides it: qt6-base-private-abi since Qt 6.9 (Debian testing), qt6-base-abi before.
execute_process(COMMAND dpkg-query --search "${CPACK_QUIZARRIA_QT_CORE}"
                OUTPUT_VARIABLE core RESULT_VARIABLE status ERROR_QUIET)
string(REGEX REPLACE ":[^:]*$" "" core "${core}")
set(provides "")
if(status EQUAL 0 AND core MATCHES "^[a-z0-9.+-]+(:[a-z0-9-]+)?$")
  execute_process(COMMAND dpkg-query --show [=[--showformat=${Provides}]=] ${core}
                  OUTPUT_VARIABLE provides ERROR_QUIET)
endif()
if(provides MATCHES "(qt6-base-private-abi \\(= [^)]+\\))")
  set(release "${CMAKE_MATCH_1}")
elseif(provides MATCHES "(qt6-base-abi \\(= [^)]+\\))")
  set(release "${CMAKE_MATCH_1}")
else()
  message(FATAL_ERROR
    "Cannot make the Debian package: Qt's core library ${CPACK_QUIZARRIA_QT_CORE} belongs to no "
    "installed Debian package that names its release (qt6-base-abi or qt6-base-private-abi), and "
    "the program holds for that release alone.")
endif()
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${release}")
