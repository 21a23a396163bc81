# SPDX-FileCopyrightText: 2026 The Quizarria developers
# SPDX-License-Identifier: GPL-3.0-or-later

# What the tests and benchmarks beyond the unit tests need from Debian, each thing with the
# package that has it. With an option on and something of its missing, the configure stops and
# names every package to install: it never builds or registers less than was asked for.

# quizarria_need(OPTION PACKAGE [PROGRAMS name...] [FILES path...] [QT_PLUGINS target...]
#                [PYTHON_IMPORTS code] [FOUND variable])
# PROGRAMS are looked for on the PATH and in /usr/libexec; QT_PLUGINS are Qt's plugin targets,
# whose files Qt's CMake package names (every release names them alike, not their files);
# PYTHON_IMPORTS is run by Debian's python3, the one the tests run, whatever else is on the
# PATH; FOUND names a variable that a find_package() has set.
function(quizarria_need option package)
  cmake_parse_arguments(PARSE_ARGV 2 need "" "PYTHON_IMPORTS;FOUND" "PROGRAMS;FILES;QT_PLUGINS")
  if(NOT ${option})
    return()
  endif()
  set(missing "")
  foreach(program IN LISTS need_PROGRAMS)
    string(MAKE_C_IDENTIFIER "QUIZARRIA_PROGRAM_${program}" variable)
    find_program(${variable} ${program} PATHS /usr/libexec)
    if(NOT ${variable})
      list(APPEND missing ${program})
    endif()
  endforeach()
  foreach(file IN LISTS need_FILES)
    if(NOT EXISTS "${file}")
      list(APPEND missing "${file}")
    endif()
  endforeach()
  foreach(plugin IN LISTS need_QT_PLUGINS)
    # Qt's Gui package loads its plugins' packages where it ships the list of them; Debian 12's
    # does not, so each is asked for by name beside it.
    string(REPLACE "::" "" plugin_package "${plugin}")
    if(NOT TARGET ${plugin})
      find_package(${plugin_package} CONFIG QUIET PATHS ${Qt6Gui_DIR} NO_DEFAULT_PATH)
    endif()
    if(TARGET ${plugin})
      get_target_property(file ${plugin} LOCATION)
    else()
      set(file "")
    endif()
    if(NOT file OR NOT EXISTS "${file}")
      list(APPEND missing "${plugin} ${file}")
    endif()
  endforeach()
  if(need_PYTHON_IMPORTS)
    execute_process(COMMAND /usr/bin/python3 -c "${need_PYTHON_IMPORTS}"
                    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
    if(NOT status EQUAL 0)
      list(APPEND missing "/usr/bin/python3 -c \"${need_PYTHON_IMPORTS}\"")
    endif()
  endif()
  if(DEFINED need_FOUND AND NOT ${need_FOUND})
    list(APPEND missing ${need_FOUND})
  endif()
  if(missing)
    list(JOIN missing ", " missing)
    set_property(GLOBAL APPEND PROPERTY QUIZARRIA_MISSING_PACKAGES ${package})
    set_property(GLOBAL APPEND_STRING PROPERTY QUIZARRIA_MISSING_REASONS
                 "  ${package}, for ${option} (missing: ${missing})\n")
  endif()
endfunction()

# Called once everything has said what it needs.
function(quizarria_stop_if_missing)
  get_property(packages GLOBAL PROPERTY QUIZARRIA_MISSING_PACKAGES)
  if(packages)
    get_property(reasons GLOBAL PROPERTY QUIZARRIA_MISSING_REASONS)
    list(REMOVE_DUPLICATES packages)
    list(JOIN packages " " packages)
    message(FATAL_ERROR "Debian packages missing for what this build was asked to include:\n"
                        "${reasons}"
                        "Install them (sudo apt-get install ${packages}), or turn the options "
                        "named off (-D...=OFF); ./run test installs all of them.")
  endif()
endfunction()
