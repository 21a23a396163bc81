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

void PictureControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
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
