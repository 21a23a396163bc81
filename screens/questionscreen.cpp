// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/questionscreen.h"

#include "ui/accessibility.h"
#include "ui/announcedlabel.h"

#include <QKeyEvent>

namespace screens {

void QuestionScreen::showVerdict(bool right)
{
    const QString word = ui::text(right ? m_verdict.right : m_verdict.wrong);
    control<ui::AnnouncedLabel>(m_verdict.label).announce(word);
    // Appended to a copy: the window's own description is not written here, so the verdict of a
    // later typed attempt starts from that description again, not from this text.
    QString told = accessibleDescription();
    ui::appendSentence(told, word);
    helpWhereAsked(told);
}

void QuestionScreen::helpWhereAsked(const QString &text)
{
    // Replaces the old help whole; an empty text clears it, as ChoiceScreen::answer does after its
    // verdict.
    for (const char *each : m_focusable)
        control(each).setWhatsThis(text);
}

void QuestionScreen::showEvent(QShowEvent *event)
{
    app::Screen::showEvent(event); // the window's description made
    helpWhereAsked(accessibleDescription());
}

bool QuestionScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // True ends the event before the watched object sees it. The modifiers must match exactly:
        // plain F1 or Ctrl+Shift+F1 goes on to the base class.
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::ShiftModifier)
            return true;
    }
    return app::Screen::eventFilter(watched, event);
}

} // namespace screens
