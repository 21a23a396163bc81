// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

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

// At 1 every state; on a scaled desktop the states whose look differs in kind: every screen
// as first shown, the first question with option buttons answered either way (verdicts, greyed
// buttons), the totals.
enum class Coverage { EveryState, EveryKind };

std::vector<Shot> renderAll(Coverage coverage = Coverage::EveryState);

// The file name, without extension, of a screen's pictures: Form7 is form07, so that they sort
// in the order of play.
QString pictureName(const QString &screenName);

// What the reference pictures at a device pixel ratio cover.
Coverage coverageAt(qreal devicePixelRatio);

// The offscreen platform has no window manager and says so for every window raised or sized;
// nothing of that touches a picture. Installs a message handler that drops those notices and
// passes every other message on; returns the handler it replaced.
QtMessageHandler quietOffscreenPlatform();

} // namespace shots
