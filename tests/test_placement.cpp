// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a screen goes and at what scale, worked out for monitors of any size, scale and frame.
#include "app/registry.h"

#include <QTest>

using namespace app::placement;

namespace {

// The largest client area of the layouts, and openbox's frame as Qt measures it, in pixels.
constexpr QSize kClient(735, 580);
const QMargins kOpenbox(1, 32, 1, 1);

} // namespace

class TestPlacement : public QObject {
    Q_OBJECT

private slots:
    void fittingScale_data()
    {
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QSize>("available");
        QTest::addColumn<qreal>("desktop");
        QTest::addColumn<qreal>("expected");
        QTest::newRow("fits at the desktop's 2") << kOpenbox << QSize(2048, 1536) << 2.0 << 2.0;
        QTest::newRow("fits to the pixel") << kOpenbox << QSize(1472, 1193) << 2.0 << 2.0;
        QTest::newRow("a pixel short") << kOpenbox << QSize(1472, 1192) << 2.0 << 1.75;
        QTest::newRow("1366x768 at 2") << kOpenbox << QSize(1366, 768) << 2.0 << 1.25;
        QTest::newRow("1280x800 at 1.5") << kOpenbox << QSize(1280, 800) << 1.5 << 1.25;
        QTest::newRow("1920x1080 at 2") << kOpenbox << QSize(1920, 1080) << 2.0 << 1.75;
        QTest::newRow("a taller frame costs a step") << QMargins(0, 80, 0, 0) << QSize(1920, 1080) << 2.0 << 1.5;
        QTest::newRow("too narrow at 2") << QMargins() << QSize(1200, 1536) << 2.0 << 1.5;
        QTest::newRow("fractional desktop, quarter below") << kOpenbox << QSize(1366, 768) << 1.3 << 1.25;
        QTest::newRow("nothing fits: 1, never less") << kOpenbox << QSize(640, 480) << 2.0 << 1.0;
        QTest::newRow("at 1 nothing fits") << kOpenbox << QSize(640, 480) << 1.0 << 1.0;
        QTest::newRow("a desktop below 1 stays") << QMargins() << QSize(640, 480) << 0.75 << 0.75;
    }

    void fittingScale()
    {
        QFETCH(QMargins, frame);
        QFETCH(QSize, available);
        QFETCH(qreal, desktop);
        QFETCH(qreal, expected);
        QCOMPARE(app::placement::fittingScale(kClient, frame, available, desktop), expected);
    }

    void placed_data()
    {
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        // The whole window centred, frame and all: with a title bar alone the client area sits
        // half of it below the area's centre.
        QTest::newRow("no frame") << QMargins() << QRect(0, 0, 1024, 768) << QRect(144, 94, 735, 580);
        QTest::newRow("frame on top only") << QMargins(0, 37, 0, 0) << QRect(0, 0, 1024, 768)
                                           << QRect(144, 112, 735, 580);
        QTest::newRow("frame on all sides") << kOpenbox << QRect(0, 0, 1024, 768) << QRect(144, 109, 735, 580);
        QTest::newRow("uneven sides") << QMargins(10, 20, 30, 40) << QRect(0, 0, 1024, 768)
                                      << QRect(134, 84, 735, 580);
        QTest::newRow("on a second monitor") << kOpenbox << QRect(1024, 0, 1024, 768) << QRect(1168, 109, 735, 580);
        QTest::newRow("below a panel") << kOpenbox << QRect(0, 30, 1024, 738) << QRect(144, 124, 735, 580);
        // Just fits: the frame on the area's edges.
        QTest::newRow("frame to the pixel") << kOpenbox << QRect(0, 0, 737, 613) << QRect(1, 32, 735, 580);
        // Larger than the monitor: the frame's top-left corner on it, the rest hangs over.
        QTest::newRow("too large") << kOpenbox << QRect(0, 0, 640, 480) << QRect(1, 32, 735, 580);
        QTest::newRow("too large, second monitor")
            << kOpenbox << QRect(640, 100, 640, 480) << QRect(641, 132, 735, 580);
        QTest::newRow("too large by the title bar alone") << QMargins(0, 40, 0, 0) << QRect(0, 0, 800, 600)
                                                          << QRect(32, 40, 735, 580);
        QTest::newRow("too narrow only") << kOpenbox << QRect(0, 0, 700, 900) << QRect(1, 175, 735, 580);
        QTest::newRow("too short only") << kOpenbox << QRect(0, 0, 1024, 600) << QRect(144, 32, 735, 580);
    }

    void placed()
    {
        QFETCH(QMargins, frame);
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        const QRect got = app::placement::placed(kClient, frame, available);
        QCOMPARE(got, expected);
        // Wherever it fits, the frame is whole on the area and its centre the area's, to the pixel.
        const QRect outer = got.marginsAdded(frame);
        if (outer.width() <= available.width() && outer.height() <= available.height()) {
            QVERIFY2(available.contains(outer), "the frame sticks out");
            QVERIFY(qAbs(outer.center().x() - available.center().x()) <= 1);
            QVERIFY(qAbs(outer.center().y() - available.center().y()) <= 1);
        }
    }

    // A frame the window manager does not tell, only measured, may hold more than the player sees
    // (a shadow): the client area is centred, its frame only kept on the area.
    void placedByClientArea_data()
    {
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("centred") << QMargins(38, 59, 38, 38) << QRect(0, 0, 1024, 768) << QRect(144, 94, 735, 580);
        QTest::newRow("title bar kept on") << QMargins(1, 40, 1, 1) << QRect(0, 0, 800, 640)
                                           << QRect(32, 40, 735, 580);
        QTest::newRow("too large") << kOpenbox << QRect(0, 0, 640, 480) << QRect(1, 32, 735, 580);
    }

    void placedByClientArea()
    {
        QFETCH(QMargins, frame);
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        QCOMPARE(app::placement::placed(kClient, frame, available, Centred::ClientArea), expected);
    }

    // At a scale the frame is worked out in the layouts' pixels, rounded up: the window centred
    // as the monitor shows it, give or take the pixel the rounding adds, and never sticking out.
    void placedScaled_data()
    {
        QTest::addColumn<QMargins>("frame"); // in the monitor's pixels
        QTest::addColumn<QRect>("monitor"); // in its pixels
        QTest::addColumn<qreal>("scale");
        QTest::newRow("1366x768 at 1.25, openbox") << kOpenbox << QRect(0, 0, 1366, 768) << 1.25;
        QTest::newRow("1920x1080 at 1.75, KWin 5") << QMargins(0, 37, 0, 0) << QRect(0, 0, 1920, 1080) << 1.75;
        QTest::newRow("second monitor at 1.5, KWin 6") << QMargins(1, 28, 1, 1) << QRect(1920, 0, 1920, 1200) << 1.5;
        QTest::newRow("2560x1440 at 2, openbox") << kOpenbox << QRect(0, 0, 2560, 1440) << 2.0;
    }

    void placedScaled()
    {
        QFETCH(QMargins, frame);
        QFETCH(QRect, monitor);
        QFETCH(qreal, scale);
        // The monitor in the layouts' pixels, as the toolkit has it: its corner scaled, its size rounded.
        const QRect available(QPointF(monitor.topLeft()).toPoint() / scale,
                              QSize(qRound(monitor.width() / scale), qRound(monitor.height() / scale)));
        const QMargins margins = inLayoutPixels(frame, scale);
        QVERIFY(margins.top() * scale >= frame.top() && margins.left() * scale >= frame.left());
        const QRect client = app::placement::placed(kClient, margins, available);
        // The window on the monitor, in its pixels.
        const QRect outer(QPoint(qRound(client.x() * scale) - frame.left(), qRound(client.y() * scale) - frame.top()),
                          QSize(qRound(client.width() * scale) + frame.left() + frame.right(),
                                qRound(client.height() * scale) + frame.top() + frame.bottom()));
        QVERIFY2(monitor.contains(outer), qPrintable(QStringLiteral("%1,%2 %3x%4 sticks out")
                                                         .arg(outer.x()).arg(outer.y()).arg(outer.width())
                                                         .arg(outer.height())));
        const QPointF slack = QPointF(outer.topLeft() - monitor.topLeft()) -
                              QPointF(monitor.width() - outer.width(), monitor.height() - outer.height()) / 2;
        QVERIFY2(qAbs(slack.x()) <= 2 && qAbs(slack.y()) <= 2,
                 qPrintable(QStringLiteral("off the centre by %1,%2").arg(slack.x()).arg(slack.y())));
    }

    void largestPart_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<qsizetype>("expected");
        // Two monitors on a diagonal; between them, above the second, no monitor at all.
        QTest::newRow("on the first") << QRect(100, 100, 737, 613) << qsizetype(0);
        QTest::newRow("across, most on the second") << QRect(900, 600, 737, 613) << qsizetype(1);
        QTest::newRow("centre on none, most on the first") << QRect(800, 250, 737, 613) << qsizetype(0);
        QTest::newRow("centre on none, most on the second") << QRect(500, 600, 737, 613) << qsizetype(1);
        QTest::newRow("mostly off the desktop") << QRect(1700, 1300, 737, 613) << qsizetype(1);
        QTest::newRow("on none") << QRect(1100, 0, 600, 400) << qsizetype(-1);
    }

    void largestPart()
    {
        QFETCH(QRect, frame);
        QFETCH(qsizetype, expected);
        const QList<QRect> monitors{QRect(0, 0, 1024, 768), QRect(1024, 768, 1024, 768)};
        QCOMPARE(app::placement::largestPart(frame, monitors), expected);
    }
};

QTEST_APPLESS_MAIN(TestPlacement)
#include "test_placement.moc"
