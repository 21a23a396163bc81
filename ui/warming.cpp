// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/warming.h"

#include "ui/builder.h"
#include "ui/catalogue.h"
#include "ui/firstframe.h"
#include "ui/look.h"
#include "ui/wrappingbutton.h"

#include <QAbstractEventDispatcher>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace ui {
namespace {

// Draws a label's caption where and as the label will, into a scratch image: the glyph cache
// is shared by every raster painter, and the positions decide which sub-pixel glyphs it holds.
void rehearseCaption(const ControlRecord &label, qreal devicePixelRatio)
{
    const QSize size(label.box.width, label.box.height);
    QImage scratch((QSizeF(size) * devicePixelRatio).toSize(), QImage::Format_RGB32);
    scratch.setDevicePixelRatio(devicePixelRatio);
    scratch.fill(0);
    QPainter painter(&scratch);
    painter.setFont(fontFor(label.font));
    painter.drawText(QRect(QPoint(), size), labelTextFlags(label), text(label.caption));
}

// The style draws a button's face once per size, colours and state, and keeps it. Drawn here
// on a button made as the screen makes it, in a window that is never shown, the face is the
// very one the screen looks up, and the caption goes through the button's own drawing.
void rehearseButton(const ScreenDescription &screen, const ControlRecord &control, qreal devicePixelRatio)
{
    QWidget window;
    setBackground(window, screen.background);
    auto *button = static_cast<WrappingButton *>(makeControl(control, window));
    button->resize(control.box.width, control.box.height);
    button->rehearse(devicePixelRatio);
}

} // namespace

class AheadWarmer : public QObject {
    Q_OBJECT
public:
    AheadWarmer(QWidget &shown, const ScreenDescription &next) : QObject(&shown), m_shown(shown), m_next(next)
    {
        afterFirstFrame(shown, *this, [this] {
            connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                    &AheadWarmer::step);
            step();
        });
    }

    WarmingProgress progress() const { return {m_done, m_next.controls.size()}; }

private:
    bool more() const { return m_shown.isVisible() && m_done < m_next.controls.size(); }

    void step()
    {
        if (more())
            warm(m_next, m_next.controls[m_done++], m_shown.devicePixelRatioF());
        if (more())
            // Round the loop again: whatever came in meanwhile goes first, then the next step.
            QAbstractEventDispatcher::instance()->wakeUp();
        else
            disconnect(QAbstractEventDispatcher::instance(), nullptr, this, nullptr);
    }

    QWidget &m_shown;
    const ScreenDescription &m_next;
    std::size_t m_done = 0;
};

void warmAhead(QWidget &shown, const ScreenDescription &next) { new AheadWarmer(shown, next); }

WarmingProgress warmingProgress(const QWidget &shown)
{
    const auto *warmer = shown.findChild<const AheadWarmer *>(QString(), Qt::FindDirectChildrenOnly);
    return warmer ? warmer->progress() : WarmingProgress{};
}

void warm(const ScreenDescription &screen, const ControlRecord &control, qreal devicePixelRatio)
{
    switch (control.kind) {
    case Kind::Picture:
        image(control.picture, devicePixelRatio);
        break;
    case Kind::Button:
        rehearseButton(screen, control, devicePixelRatio);
        break;
    case Kind::Label:
        if (*control.caption)
            rehearseCaption(control, devicePixelRatio);
        break;
    }
}

} // namespace ui

#include "warming.moc"
