// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/screen.h"

#include "app/application.h"
#include "ui/builder.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCloseEvent>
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
    : m_id(id), m_registry(registry), m_readOnArrival(description.readOnArrival)
{
    ui::build(*this, description);
    onClick(description.forward, [this] { m_registry.moveOn(m_id); });
    onKeys(moveOnKeys(), description.forward);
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

void Screen::onKeys(const QList<QKeySequence> &keys, const char *name)
{
    QAbstractButton &target = pressable(name);

    QStringList spoken;
    for (const QKeySequence &key : keys)
        spoken << spokenKey(key);
    target.setAccessibleDescription(QStringLiteral("tecla ") + spoken.join(QStringLiteral(" o ")));

    auto *shortcut = new QShortcut(this);
    shortcut->setKeys(keys);
    shortcut->setContext(Qt::WindowShortcut);
    // A held key must not race through the screens.
    shortcut->setAutoRepeat(false);
    connect(shortcut, &QShortcut::activated, &target, &QAbstractButton::click);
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
        if (!text.isEmpty())
            text += text.back().isPunct() ? QStringLiteral(" ") : QStringLiteral(". ");
        text += part;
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
