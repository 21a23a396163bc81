// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The boxes of every screen as built: each control the answer key names is where the key says,
// its whole box and not only the point a test clicks; and no two controls lie over each other
// unless the screen's table says they are meant to.
#include "screens/tables.h"
#include "tests/support.h"

#include <QRect>

namespace {

QString boxText(const QRect &box)
{
    return QStringLiteral("%1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
}

// The controls the key gives a box: the options, the forward control, the reply and totals
// buttons.
QList<key::Control> boxedInTheKey(const key::Screen &entry)
{
    QList<key::Control> boxed;
    for (const key::Control &control : QList<key::Control>{entry.forward, entry.replyButton, entry.totalsButton} + entry.options)
        if (!control.name.isEmpty())
            boxed << control;
    return boxed;
}

bool meant(const ui::ScreenDescription &description, const QString &one, const QString &other)
{
    return std::ranges::any_of(description.overlaps, [&](const ui::Overlap &overlap) {
        return (one == QLatin1String(overlap.over) && other == QLatin1String(overlap.under))
               || (other == QLatin1String(overlap.over) && one == QLatin1String(overlap.under));
    });
}

} // namespace

class TestBoxes : public QObject {
    Q_OBJECT
private slots:
    void everyBoxOfTheKeyIsTheControls_data() { key::addScreenRows(); }

    void everyBoxOfTheKeyIsTheControls()
    {
        QFETCH(QString, screen);
        const key::Screen &entry = key::named(screen);
        testing::checkRow([&] {
            testing::Quiz quiz;
            const app::Screen &window = quiz.screen(entry.id());
            QStringList wrong;
            const QList<key::Control> boxed = boxedInTheKey(entry);
            QVERIFY2(!boxed.isEmpty(), qPrintable(entry.where() + QStringLiteral(" gives no box in the key")));
            for (const key::Control &control : boxed) {
                const QRect built = window.control(qPrintable(control.name)).geometry();
                if (built != control.box)
                    wrong << QStringLiteral("%1 %2: the key says %3, the screen has it at %4")
                                 .arg(entry.where(), control.name, boxText(control.box), boxText(built));
            }
            QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("\n") + wrong.join(QLatin1Char('\n'))));
        });
    }

    void noControlsOverlapByMistake_data() { key::addScreenRows(); }

    void noControlsOverlapByMistake()
    {
        QFETCH(QString, screen);
        const key::Screen &entry = key::named(screen);
        testing::checkRow([&] {
            testing::Quiz quiz;
            const app::Screen &window = quiz.screen(entry.id());
            const ui::ScreenDescription &description = screens::description(entry.id());
            QStringList wrong;
            for (auto one = description.controls.begin(); one != description.controls.end(); ++one)
                for (auto other = one + 1; other != description.controls.end(); ++other) {
                    const QString a = QLatin1String(one->name);
                    const QString b = QLatin1String(other->name);
                    const QRect boxA = window.control(one->name).geometry();
                    const QRect boxB = window.control(other->name).geometry();
                    if (boxA.intersects(boxB) && !meant(description, a, b))
                        wrong << QStringLiteral("%1: %2 (%3) and %4 (%5) overlap; if that is meant, list them in "
                                                "the screen's overlaps (screens/tables.cpp)")
                                     .arg(entry.where(), a, boxText(boxA), b, boxText(boxB));
                }
            // A marker for an overlap the screen no longer has would excuse the next one unseen.
            for (const ui::Overlap &overlap : description.overlaps)
                if (!window.control(overlap.over).geometry().intersects(window.control(overlap.under).geometry()))
                    wrong << QStringLiteral("%1: %2 and %3 are listed as overlapping, and do not")
                                 .arg(entry.where(), QLatin1String(overlap.over), QLatin1String(overlap.under));
            QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("\n") + wrong.join(QLatin1Char('\n'))));
        });
    }
};

QUIZ_TEST_MAIN(TestBoxes)
#include "test_boxes.moc"
