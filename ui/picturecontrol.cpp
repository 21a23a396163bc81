#include "ui/picturecontrol.h"

#include "ui/catalogue.h"

#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

namespace ui {

PictureControl::PictureControl(Picture picture, bool stretch, QWidget *parent)
    : QWidget(parent), m_picture(picture), m_stretch(stretch)
{
    setFocusPolicy(Qt::NoFocus);
}

bool PictureControl::clickable() const { return isSignalConnected(QMetaMethod::fromSignal(&PictureControl::clicked)); }

void PictureControl::click()
{
    if (isEnabled())
        emit clicked();
}

const QImage &PictureControl::sized(QSize logical, qreal devicePixelRatio)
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

void PictureControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    if (ratio != 1) {
        // One device pixel of the picture to each pixel of the screen, so nothing rescales it.
        painter.drawImage(QPointF(0, 0), sized(m_stretch ? size() : entry(m_picture).natural, ratio));
        return;
    }
    const QImage &picture = image(m_picture);
    if (m_stretch) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), picture);
    } else {
        painter.drawImage(QPoint(0, 0), picture);
    }
}

// A click is a press and a release of the left button on the picture, as for a button.
void PictureControl::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void PictureControl::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}

} // namespace ui
