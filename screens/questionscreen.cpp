// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/questionscreen.h"

#include "ui/announcedlabel.h"

namespace screens {

void QuestionScreen::showVerdict(bool right)
{
    control<ui::AnnouncedLabel>(m_verdict).announce(QString::fromLatin1(right ? quiz::kRightWord : quiz::kWrongWord));
}

} // namespace screens
