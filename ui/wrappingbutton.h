#pragma once

#include <QPushButton>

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

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect captionRect(const QStyleOptionButton &option) const;
    QString m_caption;
};

} // namespace ui
