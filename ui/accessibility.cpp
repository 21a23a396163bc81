// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/accessibility.h"

#include "ui/announcedlabel.h"
#include "ui/builder.h"
#include "ui/catalogue.h"
#include "ui/picturewidgets.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <utility>

namespace ui {
namespace {

// A picture, named from the catalogue: one that only shows is a graphic, one that is clicked a
// button that can be pressed.
class AccessiblePicture : public QAccessibleWidget, public QAccessibleImageInterface {
public:
    AccessiblePicture(QWidget *widget, const PictureDrawing &picture, QAbstractButton *button = nullptr)
        : QAccessibleWidget(widget, button ? QAccessible::Button : QAccessible::Graphic), m_picture(picture),
          m_button(button)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return ui::text(entry(m_picture.picture()).spokenName);
        return QAccessibleWidget::text(t);
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ImageInterface)
            return static_cast<QAccessibleImageInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QStringList actionNames() const override
    {
        if (m_button)
            return {pressAction()};
        return QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action == pressAction()) {
            if (m_button)
                m_button->click(); // nothing while disabled, as for the pointer
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    QString imageDescription() const override { return text(QAccessible::Name); }
    QSize imageSize() const override { return widget()->size(); }
    QPoint imagePosition() const override { return widget()->mapToGlobal(QPoint(0, 0)); }

private:
    const PictureDrawing &m_picture;
    QAbstractButton *m_button;
};

// What a label that tells news says: spoken words if it has them, else its text.
QString newsOf(const AnnouncedLabel &label)
{
    return label.accessibleName().isEmpty() ? label.text() : label.accessibleName();
}

// The words of a notification, as a label inside it: a screen reader puts a notification's
// inner labels on the braille line and in its notification history; the notification's own
// name only goes to speech. It has no object of its own: the label widget is the notification.
class AccessibleNews : public QAccessibleInterface {
public:
    explicit AccessibleNews(AnnouncedLabel *label) : m_label(label) {}

    bool isValid() const override { return m_label; }
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_label); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? newsOf(*m_label) : QString(); }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override { return parent()->rect(); }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !m_label->isVisible();
        return state;
    }

private:
    QPointer<AnnouncedLabel> m_label;
};

// Workaround: Qt 6.4: its AT-SPI bridge drops alerts (see ui::AnnouncedLabel). (Qt 6.8's too; 6.11 see there.)
// A label that tells news: a notification, read out when it shows. Its name stays empty, so
// that a screen reader reads and brailles the news once, from the label inside.
class AccessibleAnnouncement : public QAccessibleWidget {
public:
    explicit AccessibleAnnouncement(AnnouncedLabel *label)
        : QAccessibleWidget(label, QAccessible::Notification), m_news(new AccessibleNews(label))
    {
        // The toolkit's cache owns it from here on, as it owns every interface it hands out.
        QAccessible::registerAccessibleInterface(m_news);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return {};
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return 1; }
    QAccessibleInterface *child(int index) const override { return index == 0 ? m_news : nullptr; }
    int indexOfChild(const QAccessibleInterface *child) const override { return child == m_news ? 0 : -1; }

private:
    AccessibleNews *m_news;
};

// Workaround: Qt 6.4: its AT-SPI bridge tells no help text (ChoiceScreen), so where am I on an
// option could tell nothing of the question. (Qt 6.8's and 6.11's do: there the options stay as
// the toolkit makes them.)
// The options of a question, as a tool bar named by what the window tells as it appears: a
// screen reader reads the tool bar's name as the focus comes into it from outside, and, asked
// where the player is, reads the tool bar a focused control is in before that control.
class AccessibleOptionBar : public QAccessibleInterface {
public:
    AccessibleOptionBar(QWidget &window, const QList<QWidget *> &options) : m_window(&window)
    {
        for (QWidget *option : options)
            m_options.append(option);
    }

    static QList<AccessibleOptionBar *> &all()
    {
        static QList<AccessibleOptionBar *> bars;
        return bars;
    }
    static AccessibleOptionBar *of(const QWidget *window)
    {
        for (AccessibleOptionBar *bar : all())
            if (bar->m_window == window)
                return bar;
        return nullptr;
    }
    static AccessibleOptionBar *holding(const QObject *option)
    {
        for (AccessibleOptionBar *bar : all())
            if (bar->holds(option))
                return bar;
        return nullptr;
    }

    bool holds(const QObject *widget) const
    {
        return std::any_of(m_options.begin(), m_options.end(), [widget](const QPointer<QWidget> &option) { return option == widget; });
    }
    // Where the bar stands among the window's children: in place of its first option.
    QWidget *first() const { return m_options.isEmpty() ? nullptr : m_options.front().data(); }

    bool isValid() const override { return m_window; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_window ? m_window->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_window); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> options = inView();
        return index >= 0 && index < options.size() ? QAccessible::queryAccessibleInterface(options[index]) : nullptr;
    }
    int childCount() const override { return int(inView().size()); }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? int(inView().indexOf(qobject_cast<QWidget *>(child->object()))) : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int n = 0; n < childCount(); ++n)
            if (QAccessibleInterface *option = child(n); option->rect().contains(x, y))
                return option;
        return nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && m_window ? m_window->accessibleDescription() : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        QRect all;
        for (int n = 0; n < childCount(); ++n)
            all |= child(n)->rect();
        return all;
    }
    QAccessible::Role role() const override { return QAccessible::ToolBar; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !m_window || !m_window->isVisible();
        return state;
    }

private:
    QList<QWidget *> inView() const
    {
        QList<QWidget *> options;
        for (const QPointer<QWidget> &option : m_options)
            if (option && !option->isHidden())
                options.append(option);
        return options;
    }

    QPointer<QWidget> m_window;
    QList<QPointer<QWidget>> m_options;
};

// An option in its tool bar: a push button, as the toolkit tells one, whose parent is the bar.
class AccessibleOption : public QAccessibleWidget {
public:
    AccessibleOption(QAbstractButton *button, AccessibleOptionBar &bar)
        : QAccessibleWidget(button, QAccessible::Button), m_button(button), m_bar(bar)
    {
        addControllingSignal(QStringLiteral("clicked(bool)"));
    }

    QAccessibleInterface *parent() const override { return &m_bar; }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            // The caption as drawn: the toolkit's "&&" for a shown ampersand, one again.
            QString caption = m_button->text();
            return caption.replace(QLatin1String("&&"), QLatin1String("&"));
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = m_button->isDown();
        return state;
    }

    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }

    void doAction(const QString &action) override
    {
        if (action == pressAction()) {
            if (widget()->isEnabled())
                m_button->animateClick(); // as the toolkit presses a button
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QAbstractButton *m_button;
    AccessibleOptionBar &m_bar;
};

// Workaround: Qt 6.4: its AT-SPI bridge sends "showing" but never "visible" as a widget shows.
// (Qt 6.8's and 6.11's the same: Orca 51 hears no "visible" in a whole game.)
// A window of the quiz: a frame, which screen readers name when asked for the title. What is
// out of view is left out, so that a screen reader never meets it hidden: it keeps what it
// learnt of an object, and the toolkit tells it only part of the change when one shows. Where
// no control has the focus, its description, read when the window appears and when the player
// asks where they are, ends with the news it shows.
class AccessibleWindow : public QAccessibleWidget {
public:
    explicit AccessibleWindow(QWidget *window) : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override { return int(inView().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> children = inView();
        if (index < 0 || index >= children.size())
            return nullptr;
        AccessibleOptionBar *bar = AccessibleOptionBar::of(widget());
        return bar && bar->first() == children[index] ? bar : QAccessible::queryAccessibleInterface(children[index]);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        AccessibleOptionBar *bar = AccessibleOptionBar::of(widget());
        QObject *object = child == bar ? bar->first() : child->object();
        return int(inView().indexOf(qobject_cast<QWidget *>(object)));
    }

    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        // Workaround: Qt 6.11: a window not yet shown has no name; a screen reader may ask as it shows.
        if (t == QAccessible::Name && text.isEmpty())
            return widget()->windowTitle();
        // What its options' tool bar tells, the window no longer does.
        if (t == QAccessible::Description && AccessibleOptionBar::of(widget()))
            text.clear();
        // Where a control keeps the focus, asking where one is reads that control, and the window's
        // description is read only as it comes back, after the reply dialog: the news, read out
        // as it shows, would be read twice.
        if (t != QAccessible::Description || widget()->focusWidget())
            return text;
        for (QWidget *each : inView())
            if (auto *label = qobject_cast<AnnouncedLabel *>(each))
                appendSentence(text, newsOf(*label));
        return text;
    }

private:
    // Options in a tool bar are its children, the bar in place of the first.
    QList<QWidget *> inView() const
    {
        const AccessibleOptionBar *bar = AccessibleOptionBar::of(widget());
        QList<QWidget *> children;
        for (QObject *each : widget()->children()) {
            auto *child = qobject_cast<QWidget *>(each);
            if (child && !child->isWindow() && !child->isHidden() && (!bar || !bar->holds(child) || child == bar->first()))
                children.append(child);
        }
        return children;
    }
};

QAccessibleInterface *describe(const QString &, QObject *object)
{
    if (AccessibleOptionBar *bar = AccessibleOptionBar::holding(object))
        if (auto *button = qobject_cast<QAbstractButton *>(object))
            return new AccessibleOption(button, *bar);
    if (auto *button = qobject_cast<PictureButton *>(object))
        return new AccessiblePicture(button, *button, button);
    if (auto *view = qobject_cast<PictureView *>(object))
        return new AccessiblePicture(view, *view);
    if (auto *label = qobject_cast<AnnouncedLabel *>(object))
        return new AccessibleAnnouncement(label);
    // Only the screens: dialogs, menus and lone widgets keep the toolkit's own description.
    if (auto *window = qobject_cast<ScreenWindow *>(object))
        return new AccessibleWindow(window);
    return nullptr;
}

// Workaround: Orca 48: a window's deactivation makes it forget what had the focus, and it then
// (Orca 51 played with it in place, not without it.)
// reads the next window without its description, taking that window for the focus before it.
// A screen is hidden only as the next one takes its place, so its deactivation is not told:
// the screen reader meets the next screen coming from the one before, and reads it whole. A
// screen activated from anywhere else (the quiz starting, the player coming back from another
// window or from the reply dialog) announces its description, where the toolkit can.
// The toolkit tells a window's deactivation twice: as an accessibility event, and from the
// deactivation event itself, which its screen reader bridge watches for the whole application.
class ScreenHandover : public QObject {
public:
    static ScreenHandover &instance()
    {
        static ScreenHandover handover;
        return handover;
    }

    static void tell(QAccessibleEvent *event)
    {
        auto *screen = qobject_cast<ScreenWindow *>(event->object());
        if (screen && event->type() == QAccessible::ObjectShow) {
            // Ahead of the bridge's watch, which may have started after the last screen.
            qApp->removeEventFilter(&instance());
            qApp->installEventFilter(&instance());
        }
        if (screen && event->type() == QAccessible::StateChanged
            && static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().active && instance().handsOver(*screen))
            return;
        if (instance().m_toolkit) {
            instance().m_toolkit(event);
        } else if (QPlatformAccessibility *bridge = QGuiApplicationPrivate::platformIntegration()->accessibility()) {
            bridge->notifyAccessibilityUpdate(event);
        }
    }

    void install() { m_toolkit = QAccessible::installUpdateHandler(&ScreenHandover::tell); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *screen = qobject_cast<ScreenWindow *>(watched);
        if (!screen)
            return false;
        if (event->type() == QEvent::WindowDeactivate)
            return handsOver(*screen);
        if (event->type() == QEvent::WindowActivate && !std::exchange(m_handedOver, false) && kToolkitAnnounces)
            // Once the bridge has told of the activation.
            QMetaObject::invokeMethod(screen, [screen] { announceArrival(*screen); }, Qt::QueuedConnection);
        return false;
    }

private:
    bool handsOver(const ScreenWindow &screen)
    {
        if (screen.isActiveWindow() || !screen.isHidden())
            return false;
        m_handedOver = true;
        return true;
    }

    // Orca 43 reads every window whole as it is activated; Qt 6.4 has no announcements for it.
    static constexpr bool kToolkitAnnounces = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);

    static void announceArrival([[maybe_unused]] ScreenWindow &screen)
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&screen);
        const QString description = window ? window->text(QAccessible::Description) : QString();
        if (!screen.isActiveWindow() || description.isEmpty())
            return;
        QAccessibleAnnouncementEvent announcement(&screen, description);
        QAccessible::updateAccessibility(&announcement);
#endif
    }

    QAccessible::UpdateHandler m_toolkit = nullptr;
    bool m_handedOver = false;
};

} // namespace

void appendSentence(QString &text, const QString &sentence)
{
    if (!text.isEmpty())
        text += text.back().isPunct() ? QStringLiteral(" ") : QStringLiteral(". ");
    text += sentence;
}

void groupOptions(QWidget &window, const QList<QWidget *> &options)
{
    if constexpr (QT_VERSION < QT_VERSION_CHECK(6, 8, 0)) {
        QList<QWidget *> focused;
        std::copy_if(options.begin(), options.end(), std::back_inserter(focused),
                     [](const QWidget *option) { return option->focusPolicy() != Qt::NoFocus; });
        if (focused.isEmpty() || AccessibleOptionBar::of(&window))
            return;
        auto *bar = new AccessibleOptionBar(window, focused);
        // The toolkit's cache owns it from here on; it goes with its window.
        const QAccessible::Id id = QAccessible::registerAccessibleInterface(bar);
        AccessibleOptionBar::all().append(bar);
        QObject::connect(&window, &QObject::destroyed, [bar, id] {
            AccessibleOptionBar::all().removeOne(bar);
            QAccessible::deleteAccessibleInterface(id);
        });
    }
}

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(describe);
        ScreenHandover::instance().install();
        return true;
    }();
    (void)installed;
}

} // namespace ui
