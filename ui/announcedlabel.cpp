// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/announcedlabel.h"

#include <QAccessible>
#include <QEvent>

namespace ui {

// Empty, such a label draws only its background, which is the window's own colour and over
// nothing else, so out of view it looks the same.
AnnouncedLabel::AnnouncedLabel(QWidget *parent) : QLabel(parent) { hide(); }

void AnnouncedLabel::announce(const QString &text, const QString &spoken)
{
    setText(text);
    setAccessibleName(spoken);
    tellNewsChanged();
    if (isHidden()) {
        show(); // coming into view, it is read out
    } else if (window()->isActiveWindow()) {
        readOut();
    } else if (!m_waiting) {
        m_waiting = true;
        window()->installEventFilter(this);
    }
    tellWindowChanged();
}

bool AnnouncedLabel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && m_waiting) {
        m_waiting = false;
        watched->removeEventFilter(this);
        readOut();
    }
    return false;
}

// A screen reader keeps the name of an object it has met until told that it changed, and reads
// a notification by the label inside it: that label, whose name is the news, tells its change.
// Untold, Orca 48 reads the earlier verdict again after a second typed reply.
void AnnouncedLabel::tellNewsChanged()
{
    QAccessibleInterface *notification = QAccessible::queryAccessibleInterface(this);
    if (QAccessibleInterface *news = notification ? notification->child(0) : nullptr) {
        QAccessibleEvent changed(news, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

// The window's description ends with the news where no control has the focus, for where am I.
// A screen reader keeps the description it last heard of: Orca 51 reads the stale one untold.
void AnnouncedLabel::tellWindowChanged()
{
    QAccessibleEvent changed(window(), QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

void AnnouncedLabel::readOut()
{
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace ui
