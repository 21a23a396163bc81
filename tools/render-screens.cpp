// Writes a PNG of every screen into a folder, with no display needed.
#include "app/application.h"
#include "tools/shots.h"
#include "ui/look.h"

#include <QDir>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: render-screens OUTPUT-FOLDER\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const char *scaling : {"QT_SCALE_FACTOR", "QT_FONT_DPI", "QT_SCREEN_SCALE_FACTORS"})
        qunsetenv(scaling);
    shots::quietOffscreenPlatform();
    app::Application application(argc, argv);
    ui::applyLook(application);

    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "render-screens: cannot create %s\n", argv[1]);
        return 1;
    }
    for (const shots::Shot &shot : shots::renderAll()) {
        const QString path = folder.filePath(shot.name + QStringLiteral(".png"));
        if (!shot.image.save(path)) {
            std::fprintf(stderr, "render-screens: cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}
