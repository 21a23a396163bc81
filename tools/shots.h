#pragma once

#include <QImage>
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

} // namespace shots
