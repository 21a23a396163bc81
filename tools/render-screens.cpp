// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes a PNG of every screen into a folder, with no display needed, at a scale factor of 1 or
// the one asked for.
#include "app/application.h"
#include "tools/shots.h"
#include "ui/look.h"

#include <QDir>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    const bool scaled = argc == 4 && std::strcmp(argv[1], "--scale") == 0;
    const QByteArray scale = scaled ? QByteArray(argv[2]) : QByteArrayLiteral("1");
    bool isNumber = false;
    if (argc != (scaled ? 4 : 2) || !(scale.toDouble(&isNumber) > 0) || !isNumber) {
        std::fprintf(stderr, "usage: render-screens [--scale FACTOR] OUTPUT-FOLDER\n");
        return 2;
    }
    const char *output = argv[argc - 1];
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Only the scale asked for here may rescale the screens, none the desktop happens to set.
    for (const char *scaling : {"QT_FONT_DPI", "QT_SCREEN_SCALE_FACTORS"})
        qunsetenv(scaling);
    shots::quietOffscreenPlatform();
    qputenv("QT_SCALE_FACTOR", scale);
    int toolkitArgc = 1;
    app::Application application(toolkitArgc, argv);
    ui::applyLook(application);

    const QDir folder(QString::fromLocal8Bit(output));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "render-screens: cannot create %s\n", output);
        return 1;
    }
    for (const shots::Shot &shot : shots::renderAll(shots::coverageAt(scale.toDouble()))) {
        const QString path = folder.filePath(shot.name + QStringLiteral(".png"));
        if (!shot.image.save(path)) {
            std::fprintf(stderr, "render-screens: cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}
