// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the desktop's theme offers a program that sets no look of its own: the platform theme's
// plugin the toolkit loaded, the style it chooses, the colour scheme it calls its own and its
// window colour. A test that compares the quiz's pixels under a theme runs this first with what
// that theme must offer, so that a theme that did not load, or a scheme it did not apply, cannot
// pass for one that changed nothing. The plugin is told by its file: where it is missing the
// toolkit falls back on a theme of its own by the same name, which reads the same settings.
//
//     desktop-theme PLUGIN STYLE SCHEME RED,GREEN,BLUE
//
// PLUGIN is the platform theme's file name, or "none". Prints what it found; exits 1, naming
// it, where it is not what is given.
#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleHints>

#include <cstdio>
#include <link.h>

namespace {

// The file names of the platform theme plugins loaded in this process, or "none".
QString themePlugins()
{
    QStringList found;
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) {
            const QString path = QString::fromLocal8Bit(info->dlpi_name);
            if (path.contains(QLatin1String("/platformthemes/")))
                static_cast<QStringList *>(data)->append(path.section(QLatin1Char('/'), -1));
            return 0;
        },
        &found);
    return found.isEmpty() ? QStringLiteral("none") : found.join(QLatin1Char('+'));
}

const char *schemeName(Qt::ColorScheme scheme)
{
    switch (scheme) {
    case Qt::ColorScheme::Light:
        return "light";
    case Qt::ColorScheme::Dark:
        return "dark";
    case Qt::ColorScheme::Unknown:
        break;
    }
    return "unknown";
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QStringList wanted = QApplication::arguments().mid(1);
    if (wanted.size() != 4) {
        std::fprintf(stderr, "usage: desktop-theme PLUGIN STYLE SCHEME RED,GREEN,BLUE\n");
        return 2;
    }
    // The style first: the application's palette is the theme's as the style takes it.
    const QString style = QApplication::style()->name();
    const QColor window = QGuiApplication::palette().color(QPalette::Active, QPalette::Window);
    const QStringList found{
        themePlugins(),
        style,
        QString::fromLatin1(schemeName(QGuiApplication::styleHints()->colorScheme())),
        QStringLiteral("%1,%2,%3").arg(window.red()).arg(window.green()).arg(window.blue()),
    };
    const auto told = [](const QStringList &what) {
        return QStringLiteral("platform theme plugin %1, style %2, colour scheme %3, window colour %4")
            .arg(what[0], what[1], what[2], what[3]);
    };
    if (found != wanted) {
        std::fprintf(stderr, "desktop-theme: the desktop offers %s; not %s\n", qPrintable(told(found)),
                     qPrintable(told(wanted)));
        return 1;
    }
    std::printf("desktop-theme: %s\n", qPrintable(told(found)));
    return 0;
}
