// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/choicescreen.h"

#include "ui/accessibility.h"
#include "ui/heldkeys.h"

#include <QAccessible>
#include <QKeyEvent>

#include <cstring>
#include <iterator>
#include <stdexcept>

namespace screens {
namespace {

// Which top-row key of 1, 2, 3 ... was pressed, by its place on the keyboard, whatever the layout
// gives there (AZERTY: "&", "é", "\"", "'" without Shift); 0 for any other key. X11 and Wayland
// name a key by its evdev code plus 8: the key of 1 is 10, of 9 is 18. Where the window system
// names none (0), the digits' own keys serve alone. A key with Ctrl, Alt or Meta is no option's.
int topRowNumber(const QKeyEvent &event)
{
    constexpr quint32 keyOfOne = 10;
    constexpr quint32 keyOfNine = 18;
    if ((event.modifiers() & ~Qt::ShiftModifier) != Qt::NoModifier)
        return 0;
    const quint32 code = event.nativeScanCode();
    return code >= keyOfOne && code <= keyOfNine ? int(code - keyOfOne) + 1 : 0;
}

} // namespace

ChoiceScreen::ChoiceScreen(app::ScreenId id, const ChoiceQuestion &question, app::ScreenRegistry &registry)
    : QuestionScreen(id, question.screen, question.verdict, registry), m_question(question),
      m_right(rightOption(question))
{
    if (!m_right)
        throw std::logic_error(objectName().toStdString() + " has no option marked as the right answer");
    QList<QWidget *> options;
    for (const char *option : question.options)
        options.append(&control(option));
    ui::groupOptions(*this, options);
    int number = 1;
    for (const char *option : question.options) {
        onClick(option, [this, option] { answer(option); });
        onKeys({QKeySequence(Qt::Key_0 + number++)}, option);
    }
}

// On a layout whose top row gives no digits without Shift (AZERTY) the digits' shortcuts miss
// the top-row keys, which come here: their place chooses. A key a shortcut took never comes here.
void ChoiceScreen::keyPressEvent(QKeyEvent *event)
{
    const int number = topRowNumber(*event);
    if (number < 1 || number > std::ssize(m_question.options)) {
        QuestionScreen::keyPressEvent(event);
        return;
    }
    // A held key acts once; an option, once answered, is disabled and takes no click.
    if (!ui::HeldKeys::isRepeat(*event))
        pressable(m_question.options[std::size_t(number - 1)]).click();
}

void ChoiceScreen::answer(const char *option)
{
    const bool right = std::strcmp(option, m_right) == 0;
    record(right);
    // A disabled option keeps nothing useful under the focus, and the toolkit would hand it on
    // from one greyed option to the next, each read out. No control keeps it, as on the picture
    // questions: the move-on keys work all the same.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    // Every option goes, so the question is answered at most once.
    for (const char *each : m_question.options)
        control(each).setEnabled(false);
    showVerdict(right);
    // A screen reader still holds the option it last knew focused, and asked where the player is,
    // reads that option: each tells what the window now tells, the question and the verdict, in
    // place of a key that acts no more, and no help beside it that would tell it twice. The
    // toolkit sends the change without the text, so nothing is read out twice now.
    if (QAccessibleInterface *window = QAccessible::queryAccessibleInterface(this)) {
        const QString told = window->text(QAccessible::Description);
        for (const char *each : m_question.options)
            control(each).setAccessibleDescription(told);
    }
    helpWhereAsked({});
}

} // namespace screens
