// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/accessibility.h"

#include "ui/announcedlabel.h"
#include "ui/catalogue.h"
#include "ui/picturewidgets.h"

#include <QAccessibleWidget>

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
            return QString::fromUtf8(entry(m_picture.picture()).spokenName);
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

// A label that tells news: a notification, which a screen reader reads out when it shows.
class AccessibleAnnouncement : public QAccessibleWidget {
public:
    explicit AccessibleAnnouncement(AnnouncedLabel *label) : QAccessibleWidget(label, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && label()->accessibleName().isEmpty())
            return label()->text();
        return QAccessibleWidget::text(t);
    }

private:
    AnnouncedLabel *label() const { return static_cast<AnnouncedLabel *>(widget()); }
};

QAccessibleInterface *describe(const QString &, QObject *object)
{
    if (auto *button = qobject_cast<PictureButton *>(object))
        return new AccessiblePicture(button, *button, button);
    if (auto *view = qobject_cast<PictureView *>(object))
        return new AccessiblePicture(view, *view);
    if (auto *label = qobject_cast<AnnouncedLabel *>(object))
        return new AccessibleAnnouncement(label);
    return nullptr;
}

} // namespace

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(describe);
        return true;
    }();
    (void)installed;
}

} // namespace ui
