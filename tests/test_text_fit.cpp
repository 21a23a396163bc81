// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every text of every screen, and every word the screens may show later, stays inside its box,
// at a scale factor of 1 and at each the desktop may set (QT_SCALE_FACTOR, set for each run).
#include "screens/factory.h"
#include "screens/tables.h"
#include "tests/support.h"
#include "ui/wrappingbutton.h"

#include <QLabel>
#include <QStyleOptionButton>
#include <QtMath>

#include <algorithm>

namespace {

// A label's text fits when no word is wider than the box and the ink of its wrapped lines,
// drawn in a box of unlimited height, ends above the real box's bottom edge.
QString misfit(const QLabel &label, const QString &text)
{
    const QFontMetrics metrics(label.font());
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (metrics.horizontalAdvance(word) > label.width())
            return QStringLiteral("the word \"%1\" is wider than the box").arg(word);

    QLabel tall;
    tall.setFont(label.font());
    tall.setWordWrap(true);
    tall.setAlignment(label.alignment());
    tall.setText(text);
    tall.setFixedSize(label.width(), 10 * label.height());
    // In device pixels: on a scaled desktop the glyphs are drawn at the device's size.
    const QImage ink = tall.grab().toImage();
    const QRgb background = ink.pixel(0, ink.height() - 1);
    int bottom = -1;
    for (int y = 0; y < ink.height(); ++y)
        for (int x = 0; x < ink.width(); ++x)
            if (ink.pixel(x, y) != background)
                bottom = y;
    const int boxHeight = qFloor(label.height() * ink.devicePixelRatio());
    if (bottom >= boxHeight)
        return QStringLiteral("ink reaches %1 device px down, the box is %2 high").arg(bottom + 1).arg(boxHeight);
    return {};
}

} // namespace

class TestTextFit : public QObject {
    Q_OBJECT
private slots:
    void screen_data() { key::addScreenRows(); }

    void screen()
    {
        QFETCH(QString, screen);
        const key::Screen &entry = key::named(screen);
        testing::Quiz quiz;
        const app::Screen *shown = nullptr;
        QUIZ_FAIL_ON_EXCEPTION(shown = &quiz.screen(entry.id());)
        const app::Screen &window = *shown;
        // The most a total can show is every question answered one way.
        const QString everyQuestion = QString::number(key::questions().size());

        for (const QLabel *label : window.findChildren<QLabel *>()) {
            QCOMPARE(QFontInfo(label->font()).family(), QStringLiteral("Liberation Sans"));
            QStringList texts{label->text()};
            // The program's own words: longer ones must fit the label as well.
            if (const screens::Verdict *verdict = screens::verdictOf(entry.id());
                verdict && label->objectName() == QLatin1String(verdict->label))
                texts << ui::text(verdict->right) << ui::text(verdict->wrong);
            const auto isTotal = [label](const key::Total &total) { return label->objectName() == total.name; };
            if (entry == key::statistics() && std::ranges::any_of(entry.totals, isTotal))
                texts << QStringLiteral("0") << everyQuestion << QStringLiteral("999");
            for (const QString &text : texts) {
                const QString problem = misfit(*label, text);
                QVERIFY2(problem.isEmpty(), qPrintable(entry.where() + QLatin1Char(' ') + label->objectName() + QStringLiteral(" \"") + text +
                                                       QStringLiteral("\": ") + problem));
            }
        }

        for (const ui::WrappingButton *button : window.findChildren<ui::WrappingButton *>()) {
            QCOMPARE(QFontInfo(button->font()).family(), QStringLiteral("Liberation Sans"));
            QStyleOptionButton option;
            option.initFrom(button);
            const QRect inside = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            const QStringList lines = testing::captionLines(*button);
            const int height = static_cast<int>(lines.size()) * button->fontMetrics().height();
            QVERIFY2(height <= inside.height(), qPrintable(button->objectName() + QStringLiteral(" is too tall")));
            for (const QString &line : lines)
                QVERIFY2(button->fontMetrics().horizontalAdvance(line) <= inside.width(),
                         qPrintable(button->objectName() + QStringLiteral(": ") + line));
        }
    }
};

QUIZ_TEST_MAIN(TestTextFit)
#include "test_text_fit.moc"
