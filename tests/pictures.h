#pragma once

#include <QDir>
#include <QImage>

// Comparing a drawn screen with a picture of it, as the reference screens are compared.
namespace testing {

// Machines that build the same source still draw slightly different pixels: another JPEG
// decoder (or another SIMD path in it) rounds colours a few counts apart, and another font
// rasteriser shades the edges of letters differently. So a pixel counts as different only when
// a channel (alpha included) is more than kChannelTolerance apart, and a picture fails when more
// than kMaxDifferingPerMillion of its pixels per million differ, or when its size changed.
// The limit is well below what the smallest real change draws: "bien" replaced by "mal" is
// about 400 pixels of a 730x575 window (1000 per million); the limit there is 42.
constexpr int kChannelTolerance = 8;
constexpr qint64 kMaxDifferingPerMillion = 100;

struct Comparison {
    bool sameSize = false;
    qint64 differing = 0; // in the area both pictures cover
    QImage picture;       // the reference faded to grey, differing pixels in red

    bool passes(QSize size) const
    {
        const qint64 pixels = qint64(size.width()) * size.height();
        return sameSize && differing * 1'000'000 <= kMaxDifferingPerMillion * pixels;
    }
};

Comparison compare(const QImage &reference, const QImage &rendered);

// tests/golden: the committed reference screens.
QDir referenceFolder();

} // namespace testing
