// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/typedscreen.h"

#include "ui/heldkeys.h"
#include "ui/look.h"

#include <QGuiApplication>
#include <QInputDialog>
#include <QShowEvent>
#include <QWindow>
// The toolkit has no public way to see a key before it drops one meant for a blocked window.
#include <qpa/qwindowsysteminterface_p.h>

namespace screens {
namespace {

// The reply dialog, centred over its screen. The toolkit's own placing adds a guess at the
// desktop's frame where it cannot measure one, and lands off centre by the guess's error; the
// dialog and its screen wear the same frame, so centring the one's contents over the other's
// centres the frames too.
class ReplyDialog : public QInputDialog {
public:
    using QInputDialog::QInputDialog;

protected:
    void showEvent(QShowEvent *event) override
    {
        QInputDialog::showEvent(event);
        if (event->spontaneous())
            return;
        QRect place(QPoint(), size());
        place.moveCenter(parentWidget()->window()->geometry().center());
        setGeometry(place); // before the window maps: it never shows elsewhere
    }
};

// What the player types while the reply dialog opens goes into the reply. Until the window system
// gives the dialog the keyboard, a moment after it appears, keys still go to its screen, which the
// dialog blocks, and the toolkit drops them there: the reply would lose its first letters. So
// while the dialog is the modal window, a key meant for another of the program's windows is
// handed to the dialog instead, in its turn; the dialog's typing field has the focus already.
// Keys typed before the reply button was pressed went to the screen before the dialog existed.
class KeysToReply : public QWindowSystemEventHandler {
public:
    explicit KeysToReply(QWidget &dialog) : m_dialog(dialog)
    {
        QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
    }
    ~KeysToReply() override { QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(this); }
    KeysToReply(const KeysToReply &) = delete;
    KeysToReply &operator=(const KeysToReply &) = delete;

    bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent *event) override
    {
        if (event->type == QWindowSystemInterfacePrivate::Key) {
            auto &key = static_cast<QWindowSystemInterfacePrivate::KeyEvent &>(*event);
            QWindow *dialog = m_dialog.windowHandle();
            if (dialog && key.window && key.window != dialog && QGuiApplication::modalWindow() == dialog)
                key.window = dialog;
        }
        return QWindowSystemEventHandler::sendEvent(event);
    }

private:
    QWidget &m_dialog;
};

} // namespace

TypedScreen::TypedScreen(app::ScreenId id, const TypedQuestion &question, app::ScreenRegistry &registry)
    : QuestionScreen(id, question.screen, question.verdict, registry), m_question(question)
{
    onClick(question.replyButton, [this] { answer(); });
}

void TypedScreen::answer()
{
    ReplyDialog dialog(this);
    dialog.setWindowTitle(QString::fromUtf8(m_question.dialogTitle));
    dialog.setLabelText(QString::fromUtf8(m_question.prompt));
    dialog.setTextEchoMode(QLineEdit::Normal);
    dialog.setTextValue(QString());
    dialog.setOkButtonText(ui::okText());
    dialog.setCancelButtonText(ui::cancelText());
    // The key that pressed the reply button may still be held: it must not type into the reply.
    ui::HeldKeys::ignoreKeysHeldBefore(dialog);
    const KeysToReply typedAtOnce(dialog);
    // Cancelling or closing the dialog is an empty reply.
    m_lastReply = dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
    // Exact: case, spaces and accents all count.
    const bool right = m_lastReply == QString::fromUtf8(m_question.expected);
    record(right);
    showVerdict(right);
}

} // namespace screens
