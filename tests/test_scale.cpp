// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The screens on a scaled desktop (the factor comes from QT_SCALE_FACTOR, set for each run):
// every window and control keeps its box times the factor, and every picture is drawn from a
// source of at least the device's resolution, looking the same once disabled.
#include "screens/tables.h"
#include "tests/support.h"
#include "tools/play.h"
#include "ui/catalogue.h"
#include "ui/picturewidgets.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

using app::ScreenId;

namespace {

qreal scaleFactor() { return qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(); }

// A length in logical pixels becomes this many device pixels, give or take the rounding.
bool scaled(int device, int logical, qreal factor) { return std::abs(device - logical * factor) < 1; }

bool scaled(QSize device, QSize logical, qreal factor)
{
    return scaled(device.width(), logical.width(), factor) && scaled(device.height(), logical.height(), factor);
}

QString text(QSize size) { return QStringLiteral("%1x%2").arg(size.width()).arg(size.height()); }

int luminance(QRgb pixel) { return qGray(pixel); }

// The share of 2x2 blocks, on even device pixels, whose four pixels are one colour: every one
// of them in a picture blown up pixel by pixel from half the resolution.
double uniformBlocks(const QImage &image)
{
    qint64 uniform = 0;
    qint64 blocks = 0;
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb corner = image.pixel(x, y);
            uniform += image.pixel(x + 1, y) == corner && image.pixel(x, y + 1) == corner &&
                       image.pixel(x + 1, y + 1) == corner;
            ++blocks;
        }
    return double(uniform) / double(blocks);
}

// The share of pixels that stand out, brighter or darker, from both neighbours on their row or
// on their column: detail one pixel wide, which nothing made from half the resolution has.
double finestDetail(const QImage &image)
{
    constexpr int kStandsOut = 12;
    const auto peak = [](int before, int at, int after) {
        return (at - before > kStandsOut && at - after > kStandsOut) ||
               (before - at > kStandsOut && after - at > kStandsOut);
    };
    qint64 peaks = 0;
    for (int y = 1; y + 1 < image.height(); ++y)
        for (int x = 1; x + 1 < image.width(); ++x) {
            const int at = luminance(image.pixel(x, y));
            peaks += peak(luminance(image.pixel(x - 1, y)), at, luminance(image.pixel(x + 1, y))) ||
                     peak(luminance(image.pixel(x, y - 1)), at, luminance(image.pixel(x, y + 1)));
        }
    return double(peaks) / double(qint64(image.width()) * image.height());
}

// What a picture control shows, in device pixels, on the screen's own background.
QImage shown(QWidget &picture)
{
    QImage image = picture.grab().toImage();
    image.setDevicePixelRatio(1);
    return image;
}

// A source picture as the screen would show it at that device size, on the same background.
QImage expected(const QImage &source, QSize device, const QImage &background)
{
    QImage result = background.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage picture = source.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(1);
    QPainter(&result).drawImage(0, 0, picture);
    return result;
}

struct Placed {
    ScreenId screen;
    const ui::ControlRecord *record;
};

// Every picture control of every screen.
QList<Placed> everyPicture()
{
    QList<Placed> pictures;
    for (std::size_t slot = 0; slot < screens::chain().size(); ++slot) {
        const ScreenId id{slot};
        for (const ui::ControlRecord &record : screens::description(id).controls)
            if (record.kind == ui::Kind::Picture)
                pictures << Placed{id, &record};
    }
    return pictures;
}

} // namespace

class TestScale : public QObject {
    Q_OBJECT
    qreal m_factor = 0;

private slots:
    void initTestCase()
    {
        m_factor = scaleFactor();
        QVERIFY2(m_factor > 1, "run with QT_SCALE_FACTOR set above 1");
    }

    void screen_data() { key::addScreenRows(); }

    // The window, and every control in it, at its box times the factor.
    void screen()
    {
        QFETCH(QString, screen);
        const key::Screen &entry = key::named(screen);
        ScreenId id{};
        QUIZ_FAIL_ON_EXCEPTION(id = entry.id();)
        testing::Quiz quiz;
        app::Screen &window = quiz.showAlone(id);
        const ui::ScreenDescription &description = screens::description(id);

        QCOMPARE(window.devicePixelRatioF(), m_factor);
        QCOMPARE(window.size(), entry.client);
        QCOMPARE(window.size(), description.client);
        const QSize device = window.grab().toImage().size();
        QVERIFY2(scaled(device, description.client, m_factor),
                 qPrintable(text(device) + QStringLiteral(" for a client area of ") + text(description.client)));

        for (const ui::ControlRecord &record : description.controls) {
            QWidget &control = window.control(record.name);
            const QRect box(record.box.left, record.box.top, record.box.width, record.box.height);
            QCOMPARE(control.geometry(), box);
            const QSize drawn = control.grab().toImage().size();
            QVERIFY2(scaled(drawn, box.size(), m_factor),
                     qPrintable(QString::fromLatin1(record.name) + QStringLiteral(" is drawn ") + text(drawn)));
        }
    }

    void picture_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QByteArray>("control");
        for (const Placed &placed : everyPicture())
            QTest::addRow("%s %s", screens::nameOf(placed.screen), placed.record->name)
                << int(placed.screen) << QByteArray(placed.record->name);
    }

    // Drawn from the picture made at twice the size, scaled smoothly to the device: far closer
    // to that than to the natural picture blown up. At 2 it has detail a blown-up one cannot.
    void picture()
    {
        QFETCH(int, slot);
        QFETCH(QByteArray, control);
        testing::Quiz quiz;
        app::Screen &window = quiz.showAlone(ScreenId{std::size_t(slot)});
        QWidget &picture = window.control(control.constData());
        const auto &drawing = dynamic_cast<const ui::PictureDrawing &>(picture);
        const QImage drawn = shown(picture);

        // What lies under a transparent icon: the same control's box with nothing drawn in it.
        picture.hide();
        QImage background = window.grab(picture.geometry()).toImage();
        background.setDevicePixelRatio(1);
        picture.show();

        const QImage sharp = ui::image(drawing.picture(), m_factor);
        QCOMPARE(sharp.size(), ui::entry(drawing.picture()).natural * ui::kSharpScale);
        const double fromSharp = testing::meanDifference(drawn, expected(sharp, drawn.size(), background));
        const double fromNatural = testing::meanDifference(drawn, expected(ui::image(drawing.picture()), drawn.size(), background));
        QVERIFY2(fromSharp < 1.0, qPrintable(QStringLiteral("%1 counts apart from the sharp picture").arg(fromSharp)));
        QVERIFY2(fromNatural > 2 * fromSharp,
                 qPrintable(QStringLiteral("as close to the natural picture: %1 against %2").arg(fromNatural).arg(fromSharp)));

        const bool stretched = ui::recordOf(screens::description(ScreenId{std::size_t(slot)}).controls, control.constData())->stretch;
        if (m_factor == ui::kSharpScale && !stretched) {
            // Flat areas of the drawings leave many blocks of one colour (down to half of them).
            const double blocks = uniformBlocks(drawn);
            const double detail = finestDetail(drawn);
            QVERIFY2(blocks < 0.9, qPrintable(QStringLiteral("%1 of its 2x2 blocks are one colour").arg(blocks)));
            QVERIFY2(detail > 0.0003, qPrintable(QStringLiteral("only %1 of its pixels are finer detail").arg(detail)));
            // The picture blown up, as a desktop at 2 showed it before, fails both.
            const QImage blownUp = ui::image(drawing.picture()).scaled(drawn.size());
            QCOMPARE(uniformBlocks(blownUp), 1.0);
            QCOMPARE(finestDetail(blownUp), 0.0);
        }
    }

    // A window's icon takes twice the pixels above a ratio of 1.
    void theProgramIconHasItsLargestImage()
    {
        QCOMPARE(ui::programIcon().availableSizes(), (QList<QSize>{{64, 64}, {32, 32}, {16, 16}}));
        testing::Quiz quiz;
        QCOMPARE(quiz.start().windowIcon().availableSizes(), ui::programIcon().availableSizes());
    }

    // The answer disables the picture options; they look just as they did.
    void disabledPicturesLookTheSame_data()
    {
        key::addRows(key::Role::PictureQuestion);
    }

    void disabledPicturesLookTheSame()
    {
        QFETCH(QString, screen);
        const key::Screen &entry = key::named(screen);
        QUIZ_FAIL_ON_EXCEPTION({
            testing::Quiz quiz;
            app::Screen &window = quiz.showAlone(entry.id());
            const QImage before = window.grab().toImage();
            play::click(window, entry.rightOption().name.toLatin1());
            QCOMPARE(window.control<QLabel>(entry.verdict.toLatin1()).text(), key::verdictWord(true));
            const QImage after = window.grab().toImage();
            for (const key::Control &option : entry.options) {
                QWidget &picture = window.control(option.name.toLatin1());
                QVERIFY(!picture.isEnabled());
                const QRect device(picture.geometry().topLeft() * m_factor, picture.geometry().size() * m_factor);
                QVERIFY2(after.copy(device) == before.copy(device), qPrintable(entry.where() + QLatin1Char(' ') + option.name));
            }
        })
    }
};

QUIZ_TEST_MAIN(TestScale)
#include "test_scale.moc"
