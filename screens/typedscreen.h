// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "screens/questionscreen.h"

namespace screens {

class TypedScreen;

// A question answered by typing the reply into a dialog.
struct TypedQuestion {
    using Screen = TypedScreen;
    ui::ScreenDescription screen;
    Verdict verdict;         // where it says how an answer went, and in which words
    const char *replyButton; // the button that opens the reply dialog
    const char *expected;    // the one right reply, compared exactly
    const char *dialogTitle; // the reply dialog's window title
    const char *prompt;      // the reply dialog's prompt
};

// A question answered by typing into a dialog, as often as the player likes; every attempt
// counts.
class TypedScreen : public QuestionScreen {
    Q_OBJECT
public:
    TypedScreen(app::ScreenId id, const TypedQuestion &question, app::ScreenRegistry &registry);

    const QString &lastReply() const { return m_lastReply; }

private:
    class TypedAhead;
    void answer();

    const TypedQuestion &m_question;
    QString m_lastReply;
    TypedAhead *m_typedAhead; // owned by the reply button
};

} // namespace screens
