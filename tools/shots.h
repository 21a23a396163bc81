#pragma once

#include <QImage>
#include <QtGlobal>
#include <QString>

#include <vector>

// Pictures of every screen: as first shown, after a right and a wrong answer, and the
// statistics after a whole game.
namespace shots {

struct Shot {
    QString name; // file name without extension, e.g. form02-right
    QImage image;
};

std::vector<Shot> renderAll();

// The offscreen platform has no window manager and says so for every window raised or sized;
// nothing of that touches a picture. Installs a message handler that drops those notices and
// passes every other message on; returns the handler it replaced.
QtMessageHandler quietOffscreenPlatform();

} // namespace shots
