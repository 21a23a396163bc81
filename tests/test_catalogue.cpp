// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The compiled-in pictures: formats and sizes as the screens expect them.
#include "tests/support.h"
#include "screens/tables.h"
#include "ui/catalogue.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <map>


namespace {

bool isIcon(const ui::CatalogueEntry &entry) { return QByteArray(entry.resource).endsWith(".ico"); }

QByteArray bytesOf(const char *resource)
{
    QFile file(QString::fromLatin1(resource));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot open %s", resource);
    return file.readAll();
}

quint16 u16(const QByteArray &bytes, qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); }
quint32 u32(const QByteArray &bytes, qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); }

// Opaque colours in a picture; transparent pixels count as none.
qsizetype colours(const QImage &image)
{
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                seen.insert(image.pixel(x, y));
    return seen.size();
}

} // namespace

class TestCatalogue : public QObject {
    Q_OBJECT
private slots:
    // The build compiles in whatever picture files there are: each must be one the catalogue uses.
    void everyCompiledInPictureIsInTheCatalogue()
    {
        QSet<QString> named;
        for (const ui::CatalogueEntry &entry : ui::catalogue())
            named << QString::fromLatin1(entry.resource) << QString::fromLatin1(entry.sharpResource);
        QSet<QString> compiled;
        for (const QString &file : QDir(QStringLiteral(":/assets")).entryList(QDir::Files))
            compiled << QStringLiteral(":/assets/") + file;
        QCOMPARE(compiled, named);
    }

    // A picture no screen shows any more would stay compiled in, unseen: the catalogue holds
    // what the screens' tables show and the program icon, no more and no less.
    void everyPictureIsShownBySomeScreen()
    {
        std::map<ui::Picture, QString> shown{{ui::kProgramIcon, QStringLiteral("the program icon")}};
        for (std::size_t slot = 0; slot < screens::chain().size(); ++slot) {
            const ui::ScreenDescription &screen = screens::description(app::ScreenId{slot});
            for (const ui::ControlRecord &record : screen.controls)
                if (record.kind == ui::Kind::Picture)
                    shown.emplace(record.picture, QStringLiteral("%1's %2").arg(QLatin1String(screen.name), QLatin1String(record.name)));
        }
        QStringList wrong;
        for (const ui::CatalogueEntry &entry : ui::catalogue())
            if (!shown.contains(entry.picture))
                wrong << QStringLiteral("%1 (ui::Picture %2) is shown by no screen: remove it from ui/picture.h, "
                                        "ui/catalogue.cpp and assets/, or show it in a table of screens/tables.cpp")
                             .arg(QLatin1String(entry.resource))
                             .arg(int(entry.picture));
        for (const auto &[picture, where] : shown) {
            const auto catalogued = std::ranges::find(ui::catalogue(), picture, &ui::CatalogueEntry::picture);
            if (catalogued == ui::catalogue().end())
                wrong << QStringLiteral("%1 shows ui::Picture %2, which has no entry in ui/catalogue.cpp").arg(where).arg(int(picture));
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // A picture drawn at its natural size has a box of that size in its table: a picture
    // answer's size is its catalogue entry's alone, and a box that differs crops or pads it.
    void anUnstretchedPictureHasABoxOfItsNaturalSize()
    {
        QStringList wrong;
        for (std::size_t slot = 0; slot < screens::chain().size(); ++slot) {
            const ui::ScreenDescription &screen = screens::description(app::ScreenId{slot});
            for (const ui::ControlRecord &record : screen.controls) {
                if (record.kind != ui::Kind::Picture || record.stretch)
                    continue;
                const QSize box(record.box.width, record.box.height);
                const QSize natural = ui::entry(record.picture).natural;
                if (box != natural)
                    wrong << QStringLiteral("%1's %2 (%3): its box is %4x%5, the picture %6x%7")
                                 .arg(QLatin1String(screen.name), QLatin1String(record.name),
                                      QLatin1String(ui::entry(record.picture).resource))
                                 .arg(box.width()).arg(box.height()).arg(natural.width()).arg(natural.height());
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    void everyPictureDecodesAtItsNaturalSize()
    {
        for (const ui::CatalogueEntry &entry : ui::catalogue()) {
            QVERIFY2(ui::image(entry.picture).size() == entry.natural, entry.resource);
            QCOMPARE(ui::image(entry.picture).devicePixelRatio(), 1.0);
        }
    }

    // Above a ratio of 1 every picture comes from its partner of exactly twice the size, made from
    // the same drawing: shrunk back, it is the natural picture but for rounding.
    void everyPictureHasItsPartnerOfTwiceTheSize_data()
    {
        QTest::addColumn<qreal>("ratio");
        for (const qreal ratio : {1.25, 1.5, 2.0, 3.0})
            QTest::addRow("ratio %g", ratio) << ratio;
    }

    void everyPictureHasItsPartnerOfTwiceTheSize()
    {
        QFETCH(qreal, ratio);
        for (const ui::CatalogueEntry &entry : ui::catalogue()) {
            const QImage &sharp = ui::image(entry.picture, ratio);
            QVERIFY2(sharp.size() == 2 * entry.natural, entry.sharpResource);
            QCOMPARE(sharp.devicePixelRatio(), 2.0);
            QCOMPARE(sharp.deviceIndependentSize(), QSizeF(entry.natural));
            if (isIcon(entry))
                continue; // its images are drawn for their size, not shrunk from each other
            QImage shrunk = sharp.scaled(entry.natural, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            QVERIFY2(testing::meanDifference(shrunk, ui::image(entry.picture)) < 4, entry.sharpResource);
        }
    }

    // Windows icons: 64x64, 32x32 and 16x16, largest first, each 4 bits per pixel with the
    // 16-colour palette and an AND mask, and each decoded at its size.
    void iconsHold64And32And16PixelImagesIn16Colours()
    {
        const QList<int> sizes{64, 32, 16};
        for (const ui::CatalogueEntry &entry : ui::catalogue()) {
            if (!isIcon(entry))
                continue;
            const QByteArray ico = bytesOf(entry.resource);
            QCOMPARE(u16(ico, 2), quint16{1}); // an icon, not a cursor
            QCOMPARE(u16(ico, 4), quint16(sizes.size()));
            QList<int> held;
            for (int i = 0; i < sizes.size(); ++i) {
                const qsizetype directory = 6 + 16 * i;
                const int width = static_cast<quint8>(ico[directory]);
                QCOMPARE(static_cast<quint8>(ico[directory + 1]), quint8(width));
                QCOMPARE(static_cast<quint8>(ico[directory + 2]), quint8{16});
                const quint32 offset = u32(ico, directory + 12);
                QCOMPARE(u32(ico, offset), quint32{40});                // BITMAPINFOHEADER
                QCOMPARE(u32(ico, offset + 4), quint32(width));
                QCOMPARE(u32(ico, offset + 8), quint32(2 * width));     // image and mask
                QCOMPARE(u16(ico, offset + 14), quint16{4});            // bits per pixel
                QCOMPARE(u32(ico, offset + 32), quint32{16});           // colours in the palette
                held << width;
            }
            QCOMPARE(held, sizes);

            QImageReader reader(QString::fromLatin1(entry.resource));
            QList<QSize> decoded;
            do {
                const QImage image = reader.read();
                decoded << image.size();
                QVERIFY2(colours(image) <= 16, entry.resource);
            } while (reader.jumpToNextImage());
            QCOMPARE(decoded, (QList<QSize>{{64, 64}, {32, 32}, {16, 16}}));
        }
    }

    void theBoltStandsOnATransparentBackground()
    {
        const QImage bolt = ui::image(ui::Picture::LightningBolt);
        for (const QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
            QCOMPARE(qAlpha(bolt.pixel(corner)), 0);
        int yellow = 0;
        for (int y = 0; y < bolt.height(); ++y)
            for (int x = 0; x < bolt.width(); ++x) {
                const QRgb pixel = bolt.pixel(x, y);
                yellow += qAlpha(pixel) == 255 && qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) < 80;
            }
        QVERIFY2(yellow > 50, "no yellow bolt");
    }

    void photosAreBaselineJpegs()
    {
        for (const ui::CatalogueEntry &entry : ui::catalogue()) {
            if (isIcon(entry))
                continue;
            const QByteArray jpeg = bytesOf(entry.resource);
            QVERIFY2(jpeg.startsWith("\xFF\xD8"), entry.resource);
            // Entropy-coded data never holds FF followed by a frame marker, so a byte search is exact.
            QVERIFY2(jpeg.contains("\xFF\xC0"), entry.resource);
            QVERIFY2(!jpeg.contains("\xFF\xC2"), entry.resource);
        }
    }

    void theProgramIconHasTheSizesOfARatioOf1()
    {
        // This suite runs at a ratio of 1; test_scale sees the 64x64 image added above it.
        QCOMPARE(ui::programIcon().availableSizes(), (QList<QSize>{{32, 32}, {16, 16}}));
    }
};

QUIZ_TEST_MAIN(TestCatalogue)
#include "test_catalogue.moc"
