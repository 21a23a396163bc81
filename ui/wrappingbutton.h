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

    // The caption's lines as they are drawn.
    QStringList lines() const;

    // Draws a caption's text as an enabled button of `size` with the painter's font draws it.
    static void drawCaption(QPainter &painter, QSize size, const QString &caption);

    // Draws this button's face once, off screen, as a new window's first frames draw it: in an
    // inactive window, in an active one, and focused. The style keeps every face it draws, so a
    // screen with buttons of this size and colours then takes its faces from there.
    void rehearseFace(qreal devicePixelRatio);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawFace(QPainter &painter, QStyleOptionButton option) const;
    QRect captionRect(const QStyleOptionButton &option) const;
    QString m_caption;
};

} // namespace ui
