// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/description.h"

#include <QAbstractButton>
#include <QImage>
#include <QWidget>

namespace ui {

// A picture from the catalogue drawn into a control's box: at its natural size or stretched,
// the same whether the control is enabled or not, with no border or focus frame.
class PictureDrawing {
public:
    PictureDrawing(Picture picture, bool stretch) : m_picture(picture), m_stretch(stretch) {}
    virtual ~PictureDrawing() = default;

    Picture picture() const { return m_picture; }

protected:
    void draw(QWidget &on);

private:
    // The picture at the size it takes on the device, made smoothly from the sharp one.
    const QImage &sized(QSize logical, qreal devicePixelRatio);

    Picture m_picture;
    bool m_stretch;
    QImage m_sized;
};

// A picture that only shows.
class PictureView : public QWidget, public PictureDrawing {
    Q_OBJECT
public:
    PictureView(Picture picture, bool stretch, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A picture that is pressed like a button: by the pointer, by a screen's keys and by assistive
// tools. Unlike a push button it never takes the focus and looks the same when disabled. The rest
// of a multi-click is told apart for every control alike (ui/multiclicks.h).
class PictureButton : public QAbstractButton, public PictureDrawing {
    Q_OBJECT
public:
    PictureButton(Picture picture, bool stretch, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace ui
