// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDir>
#include <QImage>
#include <QString>

// Comparing what a screen draws with its committed reference picture.
namespace golden {

// Machines that build the same source still draw slightly different pixels: another JPEG
// decoder (or another SIMD path in it) rounds colours a few counts apart, and another font
// rasteriser shades the edges of letters differently. So a pixel counts as different only when
// a channel (alpha included) is more than kChannelTolerance apart, and a picture fails when more
// than kMaxDifferingPerMillion of its pixels per million differ, or when its size changed.
// The limit is well below what the smallest real change draws: one verdict word for the other is
// about 400 pixels of a 730x575 window (1000 per million); the limit there is 42.
constexpr int kChannelTolerance = 8;
constexpr qint64 kMaxDifferingPerMillion = 100;

struct Comparison {
    bool sameSize = false;
    qint64 differing = 0; // in the area both pictures cover
    QImage picture;       // the reference faded to grey, differing pixels in red

    bool passes(QSize size) const;
};

Comparison compare(const QImage &reference, const QImage &rendered);


// The references of the Qt release built with (tests/golden/qt6.4), or the folder beside them
// for the device pixel ratio this run has (tests/golden/qt6.4-2x).
QDir referenceFolder();

// Beside the test executable, emptied on each run, so what is there belongs to the last run.
// Runs side by side name their own (QUIZ_GOLDEN_REVIEW).
QDir reviewFolder();

// Empty when the picture passes; otherwise what failed, with the new picture and a difference
// picture left in the review folder.
QString mismatch(const QString &name, const QImage &rendered, const QDir &review);

} // namespace golden
