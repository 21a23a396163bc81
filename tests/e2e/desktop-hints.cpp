// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints the double-click interval the toolkit takes from the desktop it runs on, in
// milliseconds: a test that sets the desktop's interval checks it reached the toolkit before it
// judges a multi-click by it.
#include <QGuiApplication>
#include <QStyleHints>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    std::printf("%d\n", QGuiApplication::styleHints()->mouseDoubleClickInterval());
    return 0;
}
