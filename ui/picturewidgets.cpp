// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/picturewidgets.h"

#include "ui/catalogue.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>

namespace ui {
namespace {

// The time of the latest press or release on a clickable picture. A screen shown by a click
// appears at the time of that click. The clock is the one that stamps the pointer's events, which
// the toolkit tells double-clicks by, not the wall clock: a press stamped 80 ms after the click
// that brought a screen up is the rest of a double-click however late it is handled.
std::optional<quint64> latestClickAt;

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

void PictureButton::showEvent(QShowEvent *event)
{
    m_shownAt = latestClickAt;
    QAbstractButton::showEvent(event);
}

bool PictureButton::tooSoon(const QMouseEvent &press) const
{
    if (!m_shownAt)
        return false;
    const auto interval = static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    // An event stamped before the screen appeared comes from another clock: it is not a second click.
    return press.timestamp() >= *m_shownAt && press.timestamp() - *m_shownAt < interval;
}

void PictureButton::mousePressEvent(QMouseEvent *event)
{
    const bool refused = tooSoon(*event);
    latestClickAt = event->timestamp();
    if (refused)
        event->accept(); // taken, so nothing beneath acts on it either
    else
        QAbstractButton::mousePressEvent(event);
}

// The toolkit hands the second press of a double-click over as this event alone.
void PictureButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    latestClickAt = event->timestamp();
    event->accept();
}

void PictureButton::mouseReleaseEvent(QMouseEvent *event)
{
    latestClickAt = event->timestamp();
    QAbstractButton::mouseReleaseEvent(event);
}

} // namespace ui
