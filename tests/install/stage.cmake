# SPDX-FileCopyrightText: 2026 The Quizarria developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Stands in for CPack's own staging step, which first builds the whole tree: a test must not
# rebuild what other tests are running. Same install rules, same prefix, stripped as packaged.
set(CMAKE_INSTALL_PREFIX /usr)
set(CMAKE_INSTALL_DO_STRIP 1)
include($ENV{QUIZARRIA_BUILD}/cmake_install.cmake)
