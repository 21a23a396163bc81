// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/typedscreen.h"

#include "ui/heldkeys.h"
#include "ui/look.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QShowEvent>
#include <QWindow>
// The toolkit has no public way to see a key before it drops one meant for a blocked window.
#include <qpa/qwindowsysteminterface_p.h>

#include <memory>
#include <utility>
#include <vector>

namespace screens {
namespace {

// The reply dialog, centred over its screen. The toolkit's own placing adds a guess at the
// desktop's frame where it cannot measure one, and lands off centre by the guess's error; the
// dialog and its screen wear the same frame, so centring the one's contents over the other's
// centres the frames too.
//
// What was typed before it opened, while the key that pressed the reply button was still down,
// goes into the reply first.
class ReplyDialog : public QInputDialog {
public:
    ReplyDialog(QWidget *parent, std::vector<std::unique_ptr<QKeyEvent>> typedBefore)
        : QInputDialog(parent), m_typedBefore(std::move(typedBefore))
    {
    }

    void setVisible(bool visible) override
    {
        QInputDialog::setVisible(visible);
        // Once shown, the reply's field focused and its text selected, and before any key typed
        // since: they wait in the window system's queue.
        if (auto *reply = findChild<QLineEdit *>(); visible && reply)
            for (const std::unique_ptr<QKeyEvent> &key : std::exchange(m_typedBefore, {}))
                QCoreApplication::sendEvent(reply, key.get());
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QInputDialog::showEvent(event);
        if (event->spontaneous())
            return;
        // Of one size, the one it opens at: a desktop that honours the size hints then offers no
        // maximise, which would only spread a one-line reply over the monitor. The dialog's own
        // layout would set its smallest and largest size anew, so it is told to leave them.
        layout()->setSizeConstraint(QLayout::SetNoConstraint);
        setFixedSize(size());
        QRect place(QPoint(), size());
        place.moveCenter(parentWidget()->window()->geometry().center());
        setGeometry(place); // before the window maps: it never shows elsewhere
    }

private:
    std::vector<std::unique_ptr<QKeyEvent>> m_typedBefore;
};

// What the player types while the reply dialog opens goes into the reply. Until the window system
// gives the dialog the keyboard, a moment after it appears, keys still go to its screen, which the
// dialog blocks, and the toolkit drops them there: the reply would lose its first letters. So
// while the dialog is the modal window, a key meant for another of the program's windows is
// handed to the dialog instead, in its turn; the dialog's typing field has the focus already.
// Keys typed before the reply button was pressed went to the screen before the dialog existed.
//
// The toolkit drops a close of the blocked screen too: its close button would do nothing while
// the dialog is open. Such a close cancels the dialog and is kept, for the screen to close once
// the dialog has gone, ending the game as closing any window does.
class WhileReplying : public QWindowSystemEventHandler {
public:
    WhileReplying(QWidget &dialog, QWidget &screen) : m_dialog(dialog), m_screen(screen)
    {
        QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
    }
    ~WhileReplying() override { QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(this); }
    WhileReplying(const WhileReplying &) = delete;
    WhileReplying &operator=(const WhileReplying &) = delete;

    // Whether the screen was closed while the dialog was open.
    bool screenClosed() const { return m_screenClosed; }

    bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent *event) override
    {
        QWindow *dialog = m_dialog.windowHandle();
        const bool replying = dialog && QGuiApplication::modalWindow() == dialog;
        if (replying && event->type == QWindowSystemInterfacePrivate::Key) {
            auto &key = static_cast<QWindowSystemInterfacePrivate::KeyEvent &>(*event);
            if (key.window && key.window != dialog)
                key.window = dialog;
        } else if (replying && event->type == QWindowSystemInterfacePrivate::Close) {
            const auto &close = static_cast<const QWindowSystemInterfacePrivate::CloseEvent &>(*event);
            if (close.window && close.window == m_screen.windowHandle()) {
                m_screenClosed = true;
                m_dialog.close();
                return true;
            }
        }
        return QWindowSystemEventHandler::sendEvent(event);
    }

private:
    QWidget &m_dialog;
    QWidget &m_screen;
    bool m_screenClosed = false;
};

} // namespace

// A quick typist's first letters come while the key that presses the reply button is still
// down, before its release opens the dialog: the button would let them go. They are kept for the
// dialog it opens. Each new press of the button starts afresh, so nothing typed before it goes in.
class TypedScreen::TypedAhead : public QObject {
public:
    explicit TypedAhead(QAbstractButton &button) : QObject(&button), m_button(button)
    {
        button.installEventFilter(this);
    }

    // The keys typed since the button went down, once.
    std::vector<std::unique_ptr<QKeyEvent>> take() { return std::exchange(m_keys, {}); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            m_keys.clear();
        } else if (event->type() == QEvent::KeyPress) {
            const auto &key = static_cast<const QKeyEvent &>(*event);
            const bool repeat = ui::HeldKeys::isRepeat(key);
            if (!m_button.isDown()) {
                if (!repeat)
                    m_keys.clear(); // perhaps the press that puts the button down
            } else if (!repeat && !key.text().isEmpty() && key.text().front().isPrint() && key.key() != Qt::Key_Space) {
                m_keys.push_back(std::unique_ptr<QKeyEvent>(key.clone()));
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractButton &m_button;
    std::vector<std::unique_ptr<QKeyEvent>> m_keys;
};

TypedScreen::TypedScreen(app::ScreenId id, const TypedQuestion &question, app::ScreenRegistry &registry)
    : QuestionScreen(id, question.screen, question.verdict, registry), m_question(question)
{
    m_typedAhead = new TypedAhead(pressable(question.replyButton));
    onClick(question.replyButton, [this] { answer(); });
}

void TypedScreen::answer()
{
    ReplyDialog dialog(this, m_typedAhead->take());
    dialog.setWindowTitle(ui::text(m_question.dialogTitle));
    dialog.setLabelText(ui::text(m_question.prompt));
    dialog.setTextEchoMode(QLineEdit::Normal);
    dialog.setTextValue(QString());
    dialog.setOkButtonText(ui::okText());
    dialog.setCancelButtonText(ui::cancelText());
    // The key that pressed the reply button may still be held: it must not type into the reply.
    ui::HeldKeys::ignoreKeysHeldBefore(dialog);
    const WhileReplying replying(dialog, *this);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (replying.screenClosed()) {
        close();
        return;
    }
    // Cancelling or closing the dialog is an empty reply.
    m_lastReply = accepted ? dialog.textValue() : QString();
    // Exact: case, spaces and accents all count.
    const bool right = m_lastReply == ui::text(m_question.expected);
    record(right);
    showVerdict(right);
}

} // namespace screens
