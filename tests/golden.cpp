// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/golden.h"

#include <QGuiApplication>
#include <QPainter>

#include <cstdlib>

namespace golden {
namespace {

// Compares a drawn picture with its stored reference and leaves evidence when they differ.
// mismatch() loads the reference for the current display scale, compare() counts the differing
// pixels and marks them, and Comparison::passes() decides whether the count is tolerable. Only a
// failure writes pictures to the review folder. reviewFolder() empties that folder at each call,
// so calling it again between comparisons loses the earlier pictures.
bool channelsDiffer(QRgb a, QRgb b)
{
    const auto apart = [](int x, int y) { return std::abs(x - y) > kChannelTolerance; };
    return apart(qRed(a), qRed(b)) || apart(qGreen(a), qGreen(b)) || apart(qBlue(a), qBlue(b))
           || apart(qAlpha(a), qAlpha(b));
}

} // namespace

bool Comparison::passes(QSize size) const
{
    // Multiplying both sides avoids the rounding of a division. At a limit of 200 per million, a
    // 100x50 picture has 5000 pixels and may differ in one.
    const qint64 pixels = qint64(size.width()) * size.height();
    return sameSize && differing * 1'000'000 <= kMaxDifferingPerMillion * pixels;
}

Comparison compare(const QImage &reference, const QImage &rendered)
{
    // One 32-bit format lets the loop below read each scan line as QRgb values.
    const QImage want = reference.convertToFormat(QImage::Format_ARGB32);
    const QImage got = rendered.convertToFormat(QImage::Format_ARGB32);
    Comparison result;
    result.sameSize = want.size() == got.size();

    // Where only one picture reaches, the difference picture is red as well.
    result.picture = QImage(want.size().expandedTo(got.size()), QImage::Format_ARGB32);
    result.picture.fill(Qt::red);
    {
        // The block ends the painter before scanLine() opens the pixels for writing. The white
        // wash lifts black to about 160 of 255, so red marks stand out.
        QPainter painter(&result.picture);
        painter.drawImage(0, 0, want.convertToFormat(QImage::Format_Grayscale8));
        painter.fillRect(want.rect(), QColor(255, 255, 255, 160));
    }
    const QSize common = want.size().boundedTo(got.size());
    for (int y = 0; y < common.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(want.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(got.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(result.picture.scanLine(y));
        for (int x = 0; x < common.width(); ++x)
            if (channelsDiffer(a[x], b[x])) {
                ++result.differing;
                out[x] = qRgb(255, 0, 0);
            }
    }
    return result;
}

namespace {

QString scaleSuffix()
{
    // Needs a running QGuiApplication. A ratio of 1 adds nothing, 2 gives "-2x" and 1.5 gives
    // "-1.5x".
    const qreal ratio = qApp->devicePixelRatio();
    return ratio == 1 ? QString() : QStringLiteral("-%1x").arg(ratio);
}

} // namespace

QDir referenceFolder() { return QDir(QStringLiteral(QUIZ_REFERENCES) + scaleSuffix()); }

QDir reviewFolder()
{
    const QString name = qEnvironmentVariable("QUIZ_GOLDEN_REVIEW", QStringLiteral("golden%1-review").arg(scaleSuffix()));
    // A relative name is taken from the program's own folder, an absolute one as it stands.
    // Everything in it is deleted next.
    QDir folder(QDir(QCoreApplication::applicationDirPath()).filePath(name));
    folder.removeRecursively();
    folder.mkpath(QStringLiteral("."));
    return folder;
}

QString mismatch(const QString &name, const QImage &rendered, const QDir &review)
{
    const QString referencePath = referenceFolder().filePath(name + QStringLiteral(".png"));
    const QImage reference(referencePath);
    if (reference.isNull())
        return QStringLiteral("no reference picture %1; make one with the update-golden target").arg(referencePath);
    if (rendered.isNull())
        return QStringLiteral("%1 was not drawn").arg(name);

    const Comparison comparison = compare(reference, rendered);
    if (comparison.passes(reference.size()))
        return {};
    const QString now = review.filePath(name + QStringLiteral(".png"));
    const QString difference = review.filePath(name + QStringLiteral("-diff.png"));
    rendered.save(now);
    comparison.picture.save(difference);
    // arg() fills the lowest numbers left, so the calls must keep this order.
    return QStringLiteral("%1 differs from %2: size %3x%4 against %5x%6, %7 pixels differ.\n"
                          "   now: %8\n   difference (in red): %9")
        .arg(name, referencePath)
        .arg(rendered.width())
        .arg(rendered.height())
        .arg(reference.width())
        .arg(reference.height())
        .arg(comparison.differing)
        .arg(now, difference);
}

} // namespace golden
