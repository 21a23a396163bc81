// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/picturewidgets.h"

#include "ui/catalogue.h"

#include <QPainter>

namespace ui {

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

} // namespace ui
