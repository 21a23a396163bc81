// Every screen, before and after an answer, compared with the committed reference pictures.
#include "tests/support.h"
#include "tools/shots.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSet>

#include <cstdlib>
#include <map>

namespace {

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

bool channelsDiffer(QRgb a, QRgb b)
{
    const auto apart = [](int x, int y) { return std::abs(x - y) > kChannelTolerance; };
    return apart(qRed(a), qRed(b)) || apart(qGreen(a), qGreen(b)) || apart(qBlue(a), qBlue(b))
           || apart(qAlpha(a), qAlpha(b));
}

Comparison compare(const QImage &reference, const QImage &rendered)
{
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

// The pictures for the scale this run has (QT_SCALE_FACTOR, set for each run).
qreal scale() { return qApp->devicePixelRatio(); }

QDir referenceFolder()
{
    return QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath(shots::referenceFolderName(scale()));
}

// Beside the test executable, emptied on each run, so what is there belongs to the last run.
QDir reviewFolder()
{
    QDir folder(QDir(QCoreApplication::applicationDirPath()).filePath(shots::referenceFolderName(scale()) +
                                                                      QStringLiteral("-review")));
    folder.removeRecursively();
    folder.mkpath(QStringLiteral("."));
    return folder;
}

// The first `count` pixels, in reading order, with red moved `by` counts (away from the end of
// its range, so that nothing is clipped).
QImage shifted(QImage image, int by, qint64 count)
{
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (qint64 n = 0; n < count; ++n) {
        QRgb &pixel = reinterpret_cast<QRgb *>(image.scanLine(int(n / image.width())))[n % image.width()];
        const int red = qRed(pixel) > 127 ? qRed(pixel) - by : qRed(pixel) + by;
        pixel = qRgba(red, qGreen(pixel), qBlue(pixel), qAlpha(pixel));
    }
    return image;
}

} // namespace

class GoldenTest : public QObject {
    Q_OBJECT

    std::map<QString, QImage> m_shots;
    QDir m_review;

private slots:
    void initTestCase()
    {
        for (shots::Shot &shot : shots::renderAll(shots::coverageAt(scale())))
            m_shots.emplace(shot.name, std::move(shot.image));
        m_review = reviewFolder();
        QVERIFY2(referenceFolder().exists(), qPrintable(referenceFolder().path()));
    }

    void screenLooksAsItsReference_data()
    {
        QTest::addColumn<QString>("name");
        for (const auto &[name, image] : m_shots)
            QTest::newRow(qPrintable(name)) << name;
    }

    void screenLooksAsItsReference()
    {
        QFETCH(QString, name);
        const QImage &rendered = m_shots.at(name);
        QVERIFY(!rendered.isNull());
        const QString referencePath = referenceFolder().filePath(name + QStringLiteral(".png"));
        const QImage reference(referencePath);
        QVERIFY2(!reference.isNull(),
                 qPrintable(QStringLiteral("no reference picture %1; make one with the update-golden target")
                                .arg(referencePath)));

        const Comparison comparison = compare(reference, rendered);
        if (comparison.passes(reference.size()))
            return;
        const QString now = m_review.filePath(name + QStringLiteral(".png"));
        const QString difference = m_review.filePath(name + QStringLiteral("-diff.png"));
        QVERIFY(rendered.save(now));
        QVERIFY(comparison.picture.save(difference));
        QFAIL(qPrintable(QStringLiteral("%1 differs from %2: size %3x%4 against %5x%6, %7 pixels differ.\n"
                                        "   now: %8\n   difference (in red): %9")
                             .arg(name, referencePath)
                             .arg(rendered.width())
                             .arg(rendered.height())
                             .arg(reference.width())
                             .arg(reference.height())
                             .arg(comparison.differing)
                             .arg(now, difference)));
    }

    // A reference nobody renders any more would otherwise go unchecked for good.
    void everyReferenceIsStillRendered()
    {
        const QStringList files = referenceFolder().entryList({QStringLiteral("*.png")}, QDir::Files);
        QStringList stale;
        for (const QString &file : files)
            if (!m_shots.contains(QFileInfo(file).completeBaseName()))
                stale << file;
        QVERIFY2(stale.isEmpty(), qPrintable(stale.join(QLatin1Char(' '))));
        QCOMPARE(files.size(), qsizetype(m_shots.size()));
    }

    // The tolerance must let rounding through and stop the smallest change a player would see.
    void toleranceSeparatesNoiseFromChange_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QImage>("rendered");
        QTest::addColumn<bool>("passes");

        const QImage &title = m_shots.at(QStringLiteral("form01"));
        QTest::newRow("same") << "form01" << title << true;
        const qint64 pixels = qint64(title.width()) * title.height();
        const qint64 allowed = pixels * kMaxDifferingPerMillion / 1'000'000;
        QTest::newRow("every pixel 8 counts off") << "form01" << shifted(title, kChannelTolerance, pixels) << true;
        QTest::newRow("as many pixels 9 counts off as allowed")
            << "form01" << shifted(title, kChannelTolerance + 1, allowed) << true;
        QTest::newRow("one pixel more") << "form01" << shifted(title, kChannelTolerance + 1, allowed + 1) << false;
        QTest::newRow("one column narrower") << "form01" << title.copy(0, 0, title.width() - 1, title.height())
                                             << false;
        for (const app::ScreenId id : app::kQuestionScreens) {
            const QString base = QStringLiteral("form%1").arg(static_cast<int>(id), 2, 10, QLatin1Char('0'));
            if (!m_shots.contains(base + QStringLiteral("-right")))
                continue; // not among the pictures at this scale
            QTest::newRow(qPrintable(base + QStringLiteral(" verdict swapped")))
                << base + QStringLiteral("-right") << m_shots.at(base + QStringLiteral("-wrong")) << false;
        }
    }

    void toleranceSeparatesNoiseFromChange()
    {
        QFETCH(QString, reference);
        QFETCH(QImage, rendered);
        QFETCH(bool, passes);
        const QImage &want = m_shots.at(reference);
        QCOMPARE(compare(want, rendered).passes(want.size()), passes);
    }
};

QUIZ_TEST_MAIN(GoldenTest)
#include "test_golden.moc"
