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
        // The client area centred, as it always was, where its frame fits around it so.
        QTest::newRow("centred") << kOpenbox << QRect(0, 0, 1024, 768) << QRect(144, 94, 735, 580);
        QTest::newRow("centred on a second monitor")
            << kOpenbox << QRect(1024, 0, 1024, 768) << QRect(1168, 94, 735, 580);
        // The title bar would be above the top edge: down until it is on the monitor.
        QTest::newRow("title bar kept on") << QMargins(1, 40, 1, 1) << QRect(0, 0, 800, 640) << QRect(32, 40, 735, 580);
        QTest::newRow("bottom border kept on") << QMargins(0, 0, 0, 40) << QRect(0, 0, 800, 640) << QRect(32, 20, 735, 580);
        // Larger than the monitor: the frame's top-left corner on it, the rest hangs over.
        QTest::newRow("too large") << kOpenbox << QRect(0, 0, 640, 480) << QRect(1, 32, 735, 580);
        QTest::newRow("too large, second monitor")
            << kOpenbox << QRect(640, 100, 640, 480) << QRect(641, 132, 735, 580);
        QTest::newRow("too narrow only") << kOpenbox << QRect(0, 0, 700, 900) << QRect(1, 160, 735, 580);
    }

    void placed()
    {
        QFETCH(QMargins, frame);
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        QCOMPARE(app::placement::placed(kClient, frame, available), expected);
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
