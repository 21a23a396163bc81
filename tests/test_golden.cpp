// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every screen, before and after an answer, compared with the committed reference pictures.
#include "tests/support.h"
#include "screens/tables.h"
#include "tests/golden.h"
#include "tools/shots.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QSet>

#include <cstdlib>
#include <map>

namespace {

// The pictures for the scale this run has (QT_SCALE_FACTOR, set for each run).
qreal scale() { return qApp->devicePixelRatio(); }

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
        m_review = golden::reviewFolder();
        QVERIFY2(golden::referenceFolder().exists(),
                 qPrintable(QStringLiteral("no reference pictures for this Qt release: %1; make them with the "
                                           "update-golden target, and look at them")
                                .arg(golden::referenceFolder().path())));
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
        const QString problem = golden::mismatch(name, m_shots.at(name), m_review);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // A reference nobody renders any more would otherwise go unchecked for good.
    void everyReferenceIsStillRendered()
    {
        const QStringList files = golden::referenceFolder().entryList({QStringLiteral("*.png")}, QDir::Files);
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

        const QString titleName = shots::pictureName(QString::fromLatin1(screens::nameOf(screens::titleScreen())));
        const QImage &title = m_shots.at(titleName);
        QTest::newRow("same") << titleName << title << true;
        const qint64 pixels = qint64(title.width()) * title.height();
        const qint64 allowed = pixels * golden::kMaxDifferingPerMillion / 1'000'000;
        QTest::newRow("every pixel 8 counts off") << titleName << shifted(title, golden::kChannelTolerance, pixels) << true;
        QTest::newRow("as many pixels 9 counts off as allowed")
            << titleName << shifted(title, golden::kChannelTolerance + 1, allowed) << true;
        QTest::newRow("one pixel more") << titleName << shifted(title, golden::kChannelTolerance + 1, allowed + 1) << false;
        QTest::newRow("one column narrower") << titleName << title.copy(0, 0, title.width() - 1, title.height())
                                             << false;
        for (const app::ScreenId id : screens::questionScreens()) {
            const QString base = shots::pictureName(QString::fromLatin1(screens::nameOf(id)));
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
        QCOMPARE(golden::compare(want, rendered).passes(want.size()), passes);
    }

    // Against this release's own references, the smallest changes a player would notice on the
    // first question still fail: whatever the references forgive of this release's text drawing
    // is no slack for those.
    void smallChangesFailAgainstTheReference_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("passes");
        QTest::newRow("unchanged") << 0 << true;
        QTest::newRow("an option moved one pixel right") << 1 << false;
        QTest::newRow("one letter of the question changed") << 2 << false;
        QTest::newRow("the question's colour changed") << 3 << false;
    }

    void smallChangesFailAgainstTheReference()
    {
        QFETCH(int, change);
        QFETCH(bool, passes);
        QUIZ_FAIL_ON_EXCEPTION({
            const key::Screen first = key::questions().front();
            testing::Quiz quiz;
            app::Screen &screen = quiz.showAlone(first.id());
            auto &question = screen.control<QLabel>(qPrintable(first.question.name));
            QWidget &option = screen.control(qPrintable(first.options.front().name));
            switch (change) {
            case 1:
                option.move(option.pos() + QPoint(1, 0));
                break;
            case 2: {
                QString text = question.text();
                const qsizetype middle = text.indexOf(QLatin1Char('a'), text.size() / 2);
                QVERIFY2(middle > 0, qPrintable(text));
                text[middle] = QLatin1Char('e');
                question.setText(text);
                break;
            }
            case 3: {
                QPalette palette = question.palette();
                palette.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
                question.setPalette(palette);
                break;
            }
            }
            QApplication::processEvents();
            const QString name = shots::pictureName(first.name);
            const QImage reference(golden::referenceFolder().filePath(name + QStringLiteral(".png")));
            QVERIFY2(!reference.isNull(), qPrintable(golden::referenceFolder().filePath(name)));
            const golden::Comparison comparison = golden::compare(reference, screen.grab().toImage());
            // How far each change is from the limit, for a look.
            qInfo("%lld pixels differ", comparison.differing);
            QVERIFY2(comparison.passes(reference.size()) == passes,
                     qPrintable(QStringLiteral("%1 pixels differ").arg(comparison.differing)));
        })
    }
};

QUIZ_TEST_MAIN(GoldenTest)
#include "test_golden.moc"
