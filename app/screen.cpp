// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/screen.h"

#include "app/application.h"
#include "ui/accessibility.h"
#include "ui/builder.h"
#include "ui/heldkeys.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QShortcut>

#include <stdexcept>

namespace app {
namespace {

// How a screen reader tells the player a key: the names printed on Spanish keyboards.
QString spokenKey(const QKeySequence &key)
{
    return key.toString(QKeySequence::PortableText)
        .replace(QLatin1String("PgDown"), QStringLiteral("AvPág"))
        .replace(QLatin1String("Right"), QLatin1String("Derecha"));
}

} // namespace

Screen::Screen(ScreenId id, const ui::ScreenDescription &description, ScreenRegistry &registry)
    : ui::ScreenWindow(description), m_id(id), m_registry(registry), m_readOnArrival(description.readOnArrival)
{
    onClick(description.forward, [this] { m_registry.moveOn(m_id); });
    // Workaround: Qt 6.4: its AT-SPI bridge hands a screen reader no shortcut's key.
    // (Qt 6.8's the same; Orca 48 hears keys from the X server itself. Orca 51 and Qt 6.11 played
    // with it in place, not without it.)
    // The move-on keys come as key presses, not as a shortcut: the toolkit hands a screen reader
    // each key press before acting on it, but never a shortcut's key. A screen reader that has
    // not heard the key takes the next window's coming up, after one of its own commands (where
    // am I, the title), for a side effect of that command, and reads nothing of it.
    m_forward = &pressable(description.forward);
    tellKeys(moveOnKeys(), description.forward);
    for (QObject *child : children())
        child->installEventFilter(this);
}

QList<QKeySequence> Screen::moveOnKeys()
{
    // Neither key is one a focused button uses (Space presses it, Tab and the arrows move on).
    return {QKeySequence(Qt::Key_PageDown), QKeySequence(Qt::ALT | Qt::Key_Right)};
}

void Screen::releaseWindow()
{
    if (!isVisible() && testAttribute(Qt::WA_WState_Created))
        destroy();
}

QWidget &Screen::control(const char *name) const
{
    auto *widget = findChild<QWidget *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    if (!widget)
        throw std::logic_error(objectName().toStdString() + " has no control " + name);
    return *widget;
}

QAbstractButton &Screen::pressable(const char *name) const
{
    auto *button = qobject_cast<QAbstractButton *>(&control(name));
    if (!button)
        throw std::logic_error(objectName().toStdString() + "'s " + name + " does not take clicks");
    return *button;
}

void Screen::onClick(const char *name, std::function<void()> handler)
{
    auto run = [this, handler = std::move(handler)] {
        if (!m_registry.ending())
            Application::runHandler(handler);
    };
    connect(&pressable(name), &QAbstractButton::clicked, this, run);
}

void Screen::tellKeys(const QList<QKeySequence> &keys, const char *name)
{
    QStringList spoken;
    for (const QKeySequence &key : keys)
        spoken << spokenKey(key);
    control(name).setAccessibleDescription(QStringLiteral("tecla ") + spoken.join(QStringLiteral(" o ")));
}

void Screen::onKeys(const QList<QKeySequence> &keys, const char *name)
{
    QAbstractButton &target = pressable(name);
    tellKeys(keys, name);
    auto *shortcut = new QShortcut(this);
    shortcut->setKeys(keys);
    shortcut->setContext(Qt::WindowShortcut);
    // A held key must not race through the screens.
    shortcut->setAutoRepeat(false);
    connect(shortcut, &QShortcut::activated, &target, &QAbstractButton::click);
}

bool Screen::movedOn(QKeyEvent *event)
{
    const QKeySequence pressed(QKeyCombination(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key())));
    if (!moveOnKeys().contains(pressed))
        return false;
    // A held key must not race through the screens.
    if (!ui::HeldKeys::isRepeat(*event))
        m_forward->click();
    return true;
}

// A focused control sees a key first; a button would take Alt+Right for moving the focus on.
bool Screen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && isActiveWindow() && movedOn(static_cast<QKeyEvent *>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void Screen::keyPressEvent(QKeyEvent *event)
{
    if (!movedOn(event))
        QWidget::keyPressEvent(event);
}

// A screen reader reads the window's description as the window becomes active, after the
// caption. It is made at showing, once every control has its key.
void Screen::showEvent(QShowEvent *event)
{
    setAccessibleDescription(arrivalText());
    QWidget::showEvent(event);
}

QString Screen::arrivalText() const
{
    QString text;
    for (const char *name : m_readOnArrival) {
        const QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(&control(name));
        QString part = spoken->text(QAccessible::Name);
        if (const QString key = spoken->text(QAccessible::Description); !key.isEmpty())
            part += QStringLiteral(", ") + key;
        ui::appendSentence(text, part);
    }
    return text;
}

// Closing any window from its frame ends the quiz: nothing may stay running unseen.
void Screen::closeEvent(QCloseEvent *event)
{
    event->accept();
    Application::runHandler([this] { m_registry.endProgram(); });
}

} // namespace app
