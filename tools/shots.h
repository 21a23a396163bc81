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

// At 1 every state; on a scaled desktop the states whose look differs in kind: every screen
// as first shown, one question answered either way (verdicts, disabled buttons), the totals.
enum class Coverage { EveryState, EveryKind };

std::vector<Shot> renderAll(Coverage coverage = Coverage::EveryState);

// What the reference pictures at a device pixel ratio cover, and the folder that holds them
// beside tests/golden's (which is for a ratio of 1).
Coverage coverageAt(qreal devicePixelRatio);
QString referenceFolderName(qreal devicePixelRatio);

} // namespace shots
