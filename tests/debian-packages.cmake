# SPDX-FileCopyrightText: 2026 The Quizarria developers
# SPDX-License-Identifier: GPL-3.0-or-later

# What each set of tests beyond the unit tests runs, by the option that asks for it, with the
# Debian package that has it: a configure with the option on and a package missing stops
# (cmake/needs.cmake). ./run test installs every one of them.
find_package(X11)
quizarria_need(QUIZARRIA_DESKTOP_TESTS libx11-dev FOUND X11_FOUND)
quizarria_need(QUIZARRIA_DESKTOP_TESTS xvfb PROGRAMS Xvfb)
quizarria_need(QUIZARRIA_DESKTOP_TESTS x11-utils PROGRAMS xdpyinfo xprop xwininfo)
quizarria_need(QUIZARRIA_DESKTOP_TESTS x11-xserver-utils PROGRAMS xrdb)
quizarria_need(QUIZARRIA_DESKTOP_TESTS xdotool PROGRAMS xdotool)
quizarria_need(QUIZARRIA_DESKTOP_TESTS openbox PROGRAMS openbox)
quizarria_need(QUIZARRIA_DESKTOP_TESTS dbus-x11 PROGRAMS dbus-launch)
quizarria_need(QUIZARRIA_DESKTOP_TESTS xsettingsd PROGRAMS xsettingsd)
quizarria_need(QUIZARRIA_DESKTOP_TESTS python3-xlib PYTHON_IMPORTS "import Xlib.ext.record")
quizarria_need(QUIZARRIA_DESKTOP_TESTS imagemagick PROGRAMS import compare identify)
quizarria_need(QUIZARRIA_DESKTOP_TESTS qt6-gtk-platformtheme QT_PLUGINS Qt6::QGtk3ThemePlugin)
quizarria_need(QUIZARRIA_DESKTOP_TESTS qt6-xdgdesktopportal-platformtheme
               QT_PLUGINS Qt6::QXdgDesktopPortalThemePlugin)
quizarria_need(QUIZARRIA_WAYLAND_TESTS mutter PROGRAMS mutter)
quizarria_need(QUIZARRIA_WAYLAND_TESTS sway PROGRAMS sway swaymsg)
quizarria_need(QUIZARRIA_WAYLAND_TESTS weston PROGRAMS weston)
quizarria_need(QUIZARRIA_WAYLAND_TESTS xwayland PROGRAMS Xwayland)
quizarria_need(QUIZARRIA_WAYLAND_TESTS kwin-wayland PROGRAMS kwin_wayland)
# KWin's Breeze frame, a plugin of KWin's Qt (5 on Debian 12, 6 after).
file(GLOB QUIZARRIA_BREEZE_FRAME /usr/lib/*/qt*/plugins/org.kde.kdecoration*/*breeze*.so)
quizarria_need(QUIZARRIA_WAYLAND_TESTS kwin-style-breeze FOUND QUIZARRIA_BREEZE_FRAME)
# Plasma's platform theme and the Breeze style for the quiz's Qt 6, which a Plasma session gives
# it, for the KWin test and the reference screens under it; and Breeze's light and dark colour
# schemes, which the latter give as Plasma does. Debian 12 (Qt 6.4) has them for Qt 5 alone.
set(QUIZARRIA_PLASMA_THEME OFF)
if(Qt6_VERSION VERSION_GREATER_EQUAL 6.5)
  set(QUIZARRIA_PLASMA_THEME ON)
  execute_process(COMMAND ${QUIZARRIA_QTPATHS} --query QT_INSTALL_PLUGINS
                  OUTPUT_VARIABLE plugins OUTPUT_STRIP_TRAILING_WHITESPACE)
  foreach(option IN ITEMS QUIZARRIA_WAYLAND_TESTS QUIZARRIA_DESKTOP_TESTS)
    quizarria_need(${option} plasma-integration FILES "${plugins}/platformthemes/KDEPlasmaPlatformTheme6.so")
    quizarria_need(${option} kde-style-breeze FILES "${plugins}/styles/breeze6.so")
  endforeach()
  set(QUIZARRIA_COLOUR_SCHEMES /usr/share/color-schemes)
  quizarria_need(QUIZARRIA_DESKTOP_TESTS kde-style-breeze-data
                 FILES ${QUIZARRIA_COLOUR_SCHEMES}/BreezeLight.colors ${QUIZARRIA_COLOUR_SCHEMES}/BreezeDark.colors)
endif()
# Qt's Wayland platform: since Qt 6.10 its CMake package is Gui's and names it; before, the
# Debian package ships no CMake file for it, and the toolkit finds it in its plugin folder.
if(NOT TARGET Qt6::QWaylandIntegrationPlugin AND Qt6_VERSION VERSION_LESS 6.10)
  execute_process(COMMAND ${QUIZARRIA_QTPATHS} --query QT_INSTALL_PLUGINS
                  OUTPUT_VARIABLE plugins OUTPUT_STRIP_TRAILING_WHITESPACE)
  add_library(Qt6::QWaylandIntegrationPlugin MODULE IMPORTED)
  set_target_properties(Qt6::QWaylandIntegrationPlugin PROPERTIES
                        IMPORTED_LOCATION "${plugins}/platforms/libqwayland-generic.so")
endif()
quizarria_need(QUIZARRIA_WAYLAND_TESTS qt6-wayland QT_PLUGINS Qt6::QWaylandIntegrationPlugin)
quizarria_need(QUIZARRIA_WAYLAND_TESTS xvfb PROGRAMS Xvfb)
quizarria_need(QUIZARRIA_WAYLAND_TESTS xdotool PROGRAMS xdotool)
quizarria_need(QUIZARRIA_WAYLAND_TESTS x11-utils PROGRAMS xwininfo)
quizarria_need(QUIZARRIA_WAYLAND_TESTS x11-xserver-utils PROGRAMS xhost)
quizarria_need(QUIZARRIA_WAYLAND_TESTS dbus-daemon PROGRAMS dbus-daemon)
quizarria_need(QUIZARRIA_WAYLAND_TESTS python3 FILES /usr/bin/python3)
quizarria_need(QUIZARRIA_WAYLAND_TESTS python3-gi PYTHON_IMPORTS "import gi")
quizarria_need(QUIZARRIA_WAYLAND_TESTS gir1.2-glib-2.0 PYTHON_IMPORTS "from gi.repository import Gio, GLib")
quizarria_need(QUIZARRIA_SCREEN_READER_TESTS python3-xlib PYTHON_IMPORTS "import Xlib.ext.record")
quizarria_need(QUIZARRIA_SCREEN_READER_TESTS orca PROGRAMS orca)
quizarria_need(QUIZARRIA_SCREEN_READER_TESTS at-spi2-core PROGRAMS at-spi-bus-launcher)
quizarria_need(QUIZARRIA_SCREEN_READER_TESTS speech-dispatcher PROGRAMS speech-dispatcher)
quizarria_need(QUIZARRIA_SCREEN_READER_TESTS dbus-daemon PROGRAMS dbus-daemon)
quizarria_need(QUIZARRIA_SCREEN_READER_TESTS dbus-bin PROGRAMS dbus-send)
quizarria_need(QUIZARRIA_SCREEN_READER_TESTS xvfb PROGRAMS Xvfb)
quizarria_need(QUIZARRIA_SCREEN_READER_TESTS openbox PROGRAMS openbox)
quizarria_need(QUIZARRIA_SCREEN_READER_TESTS xdotool PROGRAMS xdotool)
quizarria_need(QUIZARRIA_SCREEN_READER_TESTS x11-utils PROGRAMS xprop)
quizarria_need(QUIZARRIA_SCREEN_READER_TESTS x11-xserver-utils PROGRAMS xset)
quizarria_need(QUIZARRIA_SCREEN_READER_TESTS libxtst-dev FILES /usr/include/X11/extensions/XTest.h)
quizarria_need(QUIZARRIA_SCREEN_READER_TESTS python3 FILES /usr/bin/python3)
quizarria_need(QUIZARRIA_PACKAGE_TESTS desktop-file-utils PROGRAMS desktop-file-validate)
quizarria_need(QUIZARRIA_PACKAGE_TESTS appstream PROGRAMS appstreamcli)
quizarria_need(QUIZARRIA_PACKAGE_TESTS file PROGRAMS file)
quizarria_need(QUIZARRIA_PACKAGE_TESTS man-db PROGRAMS man lexgrog)
quizarria_need(QUIZARRIA_PACKAGE_TESTS groff-base PROGRAMS groff)
quizarria_need(QUIZARRIA_PACKAGE_TESTS devscripts PROGRAMS hardening-check)
quizarria_need(QUIZARRIA_PACKAGE_TESTS dpkg-dev PROGRAMS dpkg-shlibdeps)
quizarria_need(QUIZARRIA_PACKAGE_TESTS lintian PROGRAMS lintian)
quizarria_need(QUIZARRIA_PACKAGE_TESTS git PROGRAMS git)
quizarria_need(QUIZARRIA_PACKAGE_TESTS reuse PROGRAMS reuse)
