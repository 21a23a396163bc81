// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/multiclicks.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>

namespace ui {
namespace {

MultiClicks *theWatcher = nullptr;

} // namespace

void MultiClicks::watch()
{
    if (theWatcher || !QCoreApplication::instance())
        return;
    theWatcher = new MultiClicks(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(theWatcher);
}

bool MultiClicks::continuesMultiClick(const QMouseEvent &press) const
{
    if (!m_latest || press.button() != m_latest->button)
        return false;
    const QStyleHints &desktop = *QGuiApplication::styleHints();
    const auto interval = static_cast<quint64>(desktop.mouseDoubleClickInterval());
    const QPointF moved = press.globalPosition() - m_latest->where;
    // A press stamped before the one before comes from another clock: it starts a click of its own.
    return press.timestamp() >= m_latest->at && press.timestamp() - m_latest->at < interval
        && qMax(qAbs(moved.x()), qAbs(moved.y())) <= desktop.mouseDoubleClickDistance();
}

bool MultiClicks::isLatest(const QMouseEvent &press) const
{
    return m_latest && !m_latest->released && press.button() == m_latest->button && press.timestamp() == m_latest->at
        && press.globalPosition() == m_latest->where;
}

bool MultiClicks::eventFilter(QObject *watched, QEvent *event)
{
    // Only a widget's events: the toolkit hands each press to a window first, then to the
    // widget under the pointer as an event of its own.
    const auto *widget = qobject_cast<const QWidget *>(watched);
    if (!widget)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Show:
        if (widget->isWindow())
            m_appeared.insert(widget);
        break;
    // The toolkit hands the second press of a double-click to a widget as a double-click event
    // alone.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto &press = static_cast<QMouseEvent &>(*event);
        if (!isLatest(press)) {
            const bool continues = continuesMultiClick(press);
            if (!continues)
                m_appeared.clear();
            m_latest = Press{press.button(), press.timestamp(), press.globalPosition(), false,
                             continues && m_appeared.contains(widget->window())};
        }
        if (m_latest->eaten) {
            press.accept(); // taken, so nothing beneath acts on it either
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto &release = static_cast<QMouseEvent &>(*event);
        if (m_latest && release.button() == m_latest->button) {
            m_latest->released = true;
            if (m_latest->eaten) {
                release.accept();
                return true;
            }
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ui
