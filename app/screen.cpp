#include "app/screen.h"

#include "app/application.h"
#include "ui/builder.h"
#include "ui/picturecontrol.h"

#include <QAbstractButton>
#include <QCloseEvent>

#include <stdexcept>

namespace app {

Screen::Screen(ScreenId id, const ui::ScreenDescription &description, ScreenRegistry &registry)
    : m_id(id), m_registry(registry)
{
    ui::build(*this, description);
    onClick(description.forward, [this] { m_registry.MoveOn(m_id); });
}

QWidget &Screen::control(const char *name) const
{
    auto *widget = findChild<QWidget *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    if (!widget)
        throw std::logic_error(std::string(nameOf(m_id)) + " has no control " + name);
    return *widget;
}

void Screen::onClick(const char *name, std::function<void()> handler)
{
    auto run = [this, handler = std::move(handler)] {
        if (!m_registry.ending())
            Application::runHandler(handler);
    };
    QWidget &target = control(name);
    if (auto *button = qobject_cast<QAbstractButton *>(&target))
        connect(button, &QAbstractButton::clicked, this, run);
    else if (auto *picture = qobject_cast<ui::PictureControl *>(&target))
        connect(picture, &ui::PictureControl::clicked, this, run);
    else
        throw std::logic_error(std::string(name) + " does not take clicks");
}

// Closing any window from its frame ends the quiz: nothing may stay running unseen.
void Screen::closeEvent(QCloseEvent *event)
{
    event->accept();
    Application::runHandler([this] { m_registry.EndProgram(); });
}

} // namespace app
