# SPDX-FileCopyrightText: 2026 The Quizarria developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes the package's lintian overrides (cmake -D program=... -D in=... -D out=... -P this): a
# spelling check's false positive in the program's compressed pictures is kept only where the
# program holds the word. Another Qt's rcc compresses otherwise (Debian 13's holds none), and
# lintian faults an override that matches nothing.
file(READ "${in}" text)
string(REPLACE "\n\n" ";" blocks "${text}")
set(kept "")
foreach(block IN LISTS blocks)
  if(block MATCHES "\nspelling-error-in-binary ([^ ]+) ")
    file(STRINGS "${program}" found REGEX "${CMAKE_MATCH_1}" LIMIT_COUNT 1)
    if(NOT found)
      continue()
    endif()
  endif()
  list(APPEND kept "${block}")
endforeach()
list(JOIN kept "\n\n" text)
file(WRITE "${out}.new" "${text}")
file(COPY_FILE "${out}.new" "${out}" ONLY_IF_DIFFERENT)
file(REMOVE "${out}.new")
