#pragma once

#include "ui/description.h"

#include <QImage>
#include <QWidget>

namespace ui {

// A picture from the catalogue that reacts to a left click. Unlike a QLabel it looks the same
// when disabled, never takes the focus and draws no border.
class PictureControl : public QWidget {
    Q_OBJECT
public:
    PictureControl(Picture picture, bool stretch, QWidget *parent = nullptr);

    Picture picture() const { return m_picture; }
    bool stretches() const { return m_stretch; }

    // Whether anything listens to its clicks: a screen reader offers only those to be pressed.
    bool clickable() const;

public slots:
    // What a click does, for keys and assistive tools; nothing while disabled, as for a button.
    void click();

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // The picture at the size it takes on the device, made smoothly from the sharp one.
    const QImage &sized(QSize logical, qreal devicePixelRatio);

    Picture m_picture;
    bool m_stretch;
    bool m_pressed = false;
    QImage m_sized;
};

} // namespace ui
