// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/firstframe.h"

#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace ui {
namespace {

class FirstFrameWatch : public QObject {
public:
    FirstFrameWatch(QWidget &shown, QObject &context, std::function<void()> then)
        : QObject(&context), m_shown(&shown), m_then(std::move(then))
    {
        shown.installEventFilter(this);
    }

    ~FirstFrameWatch() override
    {
        if (m_shown)
            m_shown->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The event loop is about to wait only once this frame is painted and sent. A hidden
        // window painted for a picture of it is not on screen: it is no frame of the player's.
        if (event->type() == QEvent::Paint && m_shown->isVisible()) {
            m_shown->removeEventFilter(this);
            connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                    &FirstFrameWatch::run, Qt::SingleShotConnection);
        }
        return false;
    }

private:
    void run()
    {
        const std::function<void()> then = std::move(m_then);
        deleteLater();
        then();
    }

    QPointer<QWidget> m_shown;
    std::function<void()> m_then;
};

} // namespace

void afterFirstFrame(QWidget &shown, QObject &context, std::function<void()> then)
{
    new FirstFrameWatch(shown, context, std::move(then));
}

} // namespace ui
