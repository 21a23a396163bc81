// The compiled-in pictures: formats and sizes as the screens expect them.
#include "tests/support.h"
#include "ui/catalogue.h"

#include <QFile>
#include <QImageReader>
#include <QtEndian>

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

} // namespace

class TestCatalogue : public QObject {
    Q_OBJECT
private slots:
    void everyPictureDecodesAtItsNaturalSize()
    {
        QCOMPARE(ui::catalogue().size(), std::size_t{13});
        for (const ui::CatalogueEntry &entry : ui::catalogue())
            QVERIFY2(ui::image(entry.picture).size() == entry.natural, entry.resource);
    }

    void iconsHold32And16PixelImagesIn16Colours()
    {
        for (const ui::CatalogueEntry &entry : ui::catalogue()) {
            if (!isIcon(entry))
                continue;
            const QByteArray ico = bytesOf(entry.resource);
            QCOMPARE(u16(ico, 2), quint16{1}); // an icon, not a cursor
            QCOMPARE(u16(ico, 4), quint16{2});
            QList<int> sizes;
            for (int i = 0; i < 2; ++i) {
                const qsizetype directory = 6 + 16 * i;
                const int width = static_cast<quint8>(ico[directory]);
                QCOMPARE(static_cast<quint8>(ico[directory + 1]), quint8(width));
                QCOMPARE(static_cast<quint8>(ico[directory + 2]), quint8{16});
                const quint32 offset = u32(ico, directory + 12);
                QCOMPARE(u32(ico, offset), quint32{40});                // BITMAPINFOHEADER
                QCOMPARE(u32(ico, offset + 8), quint32(2 * width));     // image and mask
                QCOMPARE(u16(ico, offset + 14), quint16{4});            // bits per pixel
                sizes << width;
            }
            QCOMPARE(sizes, (QList<int>{32, 16}));

            QImageReader reader(QString::fromLatin1(entry.resource));
            QList<QSize> decoded;
            do
                decoded << reader.read().size();
            while (reader.jumpToNextImage());
            QCOMPARE(decoded, (QList<QSize>{{32, 32}, {16, 16}}));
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

    void theProgramIconHasBothSizes()
    {
        QCOMPARE(ui::programIcon().availableSizes(), (QList<QSize>{{32, 32}, {16, 16}}));
    }
};

QUIZ_TEST_MAIN(TestCatalogue)
#include "test_catalogue.moc"
