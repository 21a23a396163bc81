// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPushButton>

class QPainter;
class QStyleOptionButton;

namespace ui {

// A push button whose caption wraps at spaces onto centred lines when it is wider than the
// button. The caption is plain text: an ampersand is shown, not turned into a shortcut.
class WrappingButton : public QPushButton {
    Q_OBJECT
public:
    explicit WrappingButton(const QString &caption, QWidget *parent = nullptr);

    QString caption() const { return m_caption; }

    // Draws this button once, off screen, as a new window's first frames draw it: its face in an
    // inactive window, in an active one and focused, and its caption. The style keeps every face
    // it draws and the glyph cache every glyph, so a screen with buttons of this size, colours
    // and font then draws them from there.
    void rehearse(qreal devicePixelRatio);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawFace(QPainter &painter, QStyleOptionButton option) const;
    void drawCaption(QPainter &painter, const QStyleOptionButton &option) const;
    QRect captionRect(const QStyleOptionButton &option) const;
    QString m_caption;
};

} // namespace ui
