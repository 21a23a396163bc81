// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/play.h"

#include "app/screen.h"
#include "screens/tables.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>

#include <cstring>

namespace play {
namespace {

// Key by key, as a keyboard with any layout would send it: each key carries its text, so
// accents, emoji and right-to-left letters arrive as typed.
void typeText(QWidget &field, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An emoji such as U+1F600 fills two UTF-16 units, and half of it would be no character,
        // so a pair goes out as one key; the loop's own increment adds the other step.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString key = text.mid(i, length);
        const QChar first = key.at(0);
        // Qt's key codes for ASCII letters and digits equal the uppercase character, so "a" gives
        // 0x41, Key_A. For the rest, even a space, only the text tells what was typed.
        const auto code = first.unicode() < 0x80 && first.isLetterOrNumber()
                              ? static_cast<Qt::Key>(first.toUpper().unicode())
                              : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, &field, code, key, Qt::NoModifier);
        i += length - 1;
    }
}

} // namespace

void clickAt(app::Screen &screen, QPoint point)
{
    QWindow *window = screen.windowHandle();
    // The window handle is null until the native window exists. Stopping here names the screen,
    // rather than letting a later check fail for a click that went nowhere.
    if (!window || !screen.isVisible())
        qFatal("clicked %s while it was not showing", qPrintable(screen.objectName()));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, point);
}

void click(app::Screen &screen, const char *control)
{
    // Geometry is relative to the parent, so this centre is a window point only for a control
    // placed directly on the screen.
    clickAt(screen, screen.control(control).geometry().center());
}

void typeReply(app::Screen &screen, const std::optional<QString> &reply)
{
    // Queued ahead of the click, which returns only once the dialog closes: the timer fires in the
    // dialog's own event loop.
    QTimer::singleShot(0, [reply] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            qFatal("the reply dialog did not open");
        if (reply) {
            typeText(*dialog->findChild<QLineEdit *>(), *reply);
            // Sent to the dialog, not the field: QDialog turns Return into its default button and
            // Escape into a rejection.
            QTest::keyClick(dialog, Qt::Key_Return);
        } else {
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
    });
    click(screen, std::get<screens::TypedQuestion>(screens::kindOf(screen.id())).replyButton);
}

void answer(app::Screen &screen, bool right)
{
    if (const screens::ChoiceQuestion *question = screens::choiceQuestion(screen.id())) {
        const char *chosen = screens::rightOption(*question);
        // Takes the first option that differs by content: of a, b and c with b right, it clicks a.
        if (!right)
            for (const char *option : question->options)
                if (std::strcmp(option, chosen) != 0) {
                    chosen = option;
                    break;
                }
        click(screen, chosen);
    } else {
        const QString expected = QString::fromUtf8(std::get<screens::TypedQuestion>(screens::kindOf(screen.id())).expected);
        // One unit short is wrong: "abc" is typed as "ab".
        typeReply(screen, right ? expected : expected.chopped(1));
    }
}

void showAlone(app::ScreenRegistry &registry, app::ScreenId id)
{
    app::Screen &screen = registry.screen(id);
    registry.show(screen);
    if (!QTest::qWaitForWindowExposed(&screen))
        qFatal("%s was never shown", qPrintable(screen.objectName()));
    // On a desktop the window manager hands over the focus a moment later, and only then is
    // the focused button drawn as focused.
    if (!QTest::qWaitForWindowActive(&screen))
        qWarning("%s did not become the active window", qPrintable(screen.objectName()));
    QApplication::processEvents();
}

} // namespace play
