// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/picturewidgets.h"

#include "ui/catalogue.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>

#include <optional>
#include <utility>

namespace ui {
namespace {

// The latest press on a clickable picture, of any screen: the next screen's picture may take the
// rest of the clicks. Its time is on the clock that stamps the pointer's events, which the
// toolkit tells double-clicks by, not the wall clock: a press stamped 300 ms after the one before
// belongs to the same multi-click however late it is handled.
struct Press {
    quint64 at;
    QPointF where; // on the desktop
};
std::optional<Press> latestPress;

// Whether a press is a later click of the multi-click of the press before, and so the latest.
bool continuesMultiClick(const QMouseEvent &press)
{
    const std::optional<Press> before = std::exchange(latestPress, Press{press.timestamp(), press.globalPosition()});
    if (!before)
        return false;
    const QStyleHints &desktop = *QGuiApplication::styleHints();
    const auto interval = static_cast<quint64>(desktop.mouseDoubleClickInterval());
    const QPointF moved = press.globalPosition() - before->where;
    // A press stamped before the one before comes from another clock: it starts a click of its own.
    return press.timestamp() >= before->at && press.timestamp() - before->at < interval
        && qMax(qAbs(moved.x()), qAbs(moved.y())) <= desktop.mouseDoubleClickDistance();
}

} // namespace

const QImage &PictureDrawing::sized(QSize logical, qreal devicePixelRatio)
{
    const QImage &sharp = image(m_picture, devicePixelRatio);
    const QSize device = (QSizeF(logical) * devicePixelRatio).toSize();
    if (sharp.size() == device && sharp.devicePixelRatio() == devicePixelRatio)
        return sharp;
    if (m_sized.size() != device || m_sized.devicePixelRatio() != devicePixelRatio) {
        // Scaled down by averaging (or up, for a stretched picture) once, not at every paint.
        m_sized = sharp.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_sized.setDevicePixelRatio(devicePixelRatio);
    }
    return m_sized;
}

void PictureDrawing::draw(QWidget &on)
{
    QPainter painter(&on);
    const qreal ratio = on.devicePixelRatioF();
    if (ratio != 1) {
        // One device pixel of the picture to each pixel of the screen, so nothing rescales it.
        painter.drawImage(QPointF(0, 0), sized(m_stretch ? on.size() : entry(m_picture).natural, ratio));
        return;
    }
    const QImage &picture = image(m_picture);
    if (m_stretch) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(on.rect(), picture);
    } else {
        painter.drawImage(QPoint(0, 0), picture);
    }
}

PictureView::PictureView(Picture picture, bool stretch, QWidget *parent)
    : QWidget(parent), PictureDrawing(picture, stretch)
{
    setFocusPolicy(Qt::NoFocus);
}

void PictureView::paintEvent(QPaintEvent *) { draw(*this); }

PictureButton::PictureButton(Picture picture, bool stretch, QWidget *parent)
    : QAbstractButton(parent), PictureDrawing(picture, stretch)
{
    setFocusPolicy(Qt::NoFocus);
}

void PictureButton::paintEvent(QPaintEvent *) { draw(*this); }

void PictureButton::mousePressEvent(QMouseEvent *event)
{
    if (continuesMultiClick(*event))
        event->accept(); // taken, so nothing beneath acts on it either
    else
        QAbstractButton::mousePressEvent(event);
}

// The toolkit hands the second press of a double-click over as this event alone.
void PictureButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    continuesMultiClick(*event);
    event->accept();
}

} // namespace ui
