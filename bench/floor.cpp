// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The yardstick for moving on: the least a Qt Widgets program does to move to a new window.
// Every Page Down makes a new top-level window of a screen's size with one 32 px label, shows
// it and hides the one before, as moving on does.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

namespace {

constexpr QSize kScreenSize(734, 575);

void showNext(int number);

class Page : public QWidget {
public:
    explicit Page(int number) : m_number(number)
    {
        setFixedSize(kScreenSize);
        // The same text on every window: after the first, its glyphs are all cached.
        auto *label = new QLabel(QStringLiteral("Quizarria"), this);
        QFont font = label->font();
        font.setPixelSize(32);
        label->setFont(font);
        label->setGeometry(32, 8, 665, 121);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() != Qt::Key_PageDown || event->isAutoRepeat())
            return QWidget::keyPressEvent(event);
        showNext(m_number + 1);
        hide();
    }

private:
    int m_number;
};

void showNext(int number)
{
    auto *page = new Page(number);
    QRect area(QPoint(), kScreenSize);
    area.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
    page->setGeometry(area);
    page->show();
    page->activateWindow();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    showNext(1);
    return QApplication::exec();
}
