// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/questionscreen.h"

#include "ui/announcedlabel.h"

namespace screens {

void QuestionScreen::showVerdict(bool right)
{
    control<ui::AnnouncedLabel>(m_verdict.label).announce(ui::text(right ? m_verdict.right : m_verdict.wrong));
}

} // namespace screens
