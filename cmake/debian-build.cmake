# SPDX-FileCopyrightText: 2026 The Quizarria developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Building as Debian builds its packages: every target hardened in every build type as
# dpkg-buildflags with hardening=+all does (fortified where optimised), and the package
# reproducible.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

# Position independent executables, so the loader can place them anywhere (ASLR).
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
check_pie_supported(LANGUAGES CXX)

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security
                    # A __DATE__ or __TIME__ would make every build differ.
                    -Wdate-time)
# Not yet in Debian 12's dpkg-buildflags; its later versions add them (stackclash, branch: the
# latter is -fcf-protection on x86, -mbranch-protection=standard on ARM).
foreach(flag -fstack-clash-protection -fcf-protection -mbranch-protection=standard)
  string(MAKE_C_IDENTIFIER "HAVE${flag}" have_flag)
  check_cxx_compiler_flag(${flag} ${have_flag})
  if(${have_flag})
    add_compile_options(${flag})
  endif()
endforeach()
# glibc checks buffer sizes only in optimised code (a Debug build would only warn), and the
# sanitizers do not know its checking functions and miss what goes through them: their builds
# check with their own, wider means. QUIZARRIA_FORTIFIED tells the tests whether this build is
# hardened as the package is.
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=" OR CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(QUIZARRIA_FORTIFIED OFF)
else()
  set(QUIZARRIA_FORTIFIED ON)
  add_compile_definitions(_FORTIFY_SOURCE=2)
endif()

# Relocations read-only after start, resolved at once rather than on first call.
add_link_options(LINKER:-z,relro LINKER:-z,now)

# The time of the last commit stands for the build time wherever one would be recorded: in the
# resources (rcc gives each file a time) and in the package (CPack dates every member).
set(QUIZARRIA_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(QUIZARRIA_SOURCE_DATE_EPOCH STREQUAL "")
  find_package(Git QUIET)
  if(Git_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --show-toplevel
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE git_top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    file(REAL_PATH "${PROJECT_SOURCE_DIR}" source_dir)
    if(git_top STREQUAL source_dir)
      execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                      OUTPUT_VARIABLE QUIZARRIA_SOURCE_DATE_EPOCH
                      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
  endif()
endif()
if(QUIZARRIA_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  # Every generated file is made with it, including what qt_add_resources compiles in.
  set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
               "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${QUIZARRIA_SOURCE_DATE_EPOCH}")
else()
  message(STATUS "No SOURCE_DATE_EPOCH and no commit to take it from: "
                 "resources and package record the files' own times")
  set(QUIZARRIA_SOURCE_DATE_EPOCH "")
endif()

# Folders that installing or packaging makes on the way get the usual permissions, whatever the
# umask of whoever builds (CPack takes the same for the package's folders).
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Debian records source paths relative to the source tree, so that the folder a package was
# built in leaves no trace in it. Off by default: a debugger then finds the sources from anywhere.
option(QUIZARRIA_MAP_BUILD_PATHS
       "Record source and build paths relative to the tree, as Debian's packages do" OFF)
if(QUIZARRIA_MAP_BUILD_PATHS)
  # The later map wins where both match, as for a build folder inside the source tree.
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                      -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
endif()
