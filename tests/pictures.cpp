/*
 * Measures how far a rendered screen strays from its reference and shows where. Both pictures are
 * brought to one pixel format, then their shared area is compared pixel by pixel. The caller gets
 * the count with a marked picture and decides through passes().
 */
#include "tests/pictures.h"

#include <QFileInfo>
#include <QPainter>

#include <cstdlib>

namespace testing {
namespace {

bool channelsDiffer(QRgb a, QRgb b)
{
    // A gap of 8 still counts as equal; 9 does not.
    const auto apart = [](int x, int y) { return std::abs(x - y) > kChannelTolerance; };
    return apart(qRed(a), qRed(b)) || apart(qGreen(a), qGreen(b)) || apart(qBlue(a), qBlue(b))
           || apart(qAlpha(a), qAlpha(b));
}

} // namespace

Comparison compare(const QImage &reference, const QImage &rendered)
{
    // The loop reads scan lines as QRgb, which needs 32-bit pixels.
    const QImage want = reference.convertToFormat(QImage::Format_ARGB32);
    const QImage got = rendered.convertToFormat(QImage::Format_ARGB32);
    Comparison result;
    result.sameSize = want.size() == got.size();

    // Where only one picture reaches, the difference picture is red as well.
    result.picture = QImage(want.size().expandedTo(got.size()), QImage::Format_ARGB32);
    result.picture.fill(Qt::red);
    {
        QPainter painter(&result.picture);
        painter.drawImage(0, 0, want.convertToFormat(QImage::Format_Grayscale8));
        // White at alpha 160 turns black into grey 160, so red stands out.
        painter.fillRect(want.rect(), QColor(255, 255, 255, 160));
    }
    // Keeps both scan lines in range when the sizes differ.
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

QDir referenceFolder() { return QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath(QStringLiteral("golden")); }

} // namespace testing
