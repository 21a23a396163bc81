#include "ui/accessibility.h"

#include "ui/announcedlabel.h"
#include "ui/catalogue.h"
#include "ui/picturecontrol.h"

#include <QAccessibleWidget>

namespace ui {
namespace {

class AccessiblePicture : public QAccessibleWidget, public QAccessibleImageInterface {
public:
    explicit AccessiblePicture(PictureControl *picture) : QAccessibleWidget(picture, QAccessible::Graphic) {}

    // Asked each time: a screen connects its handlers after the picture is made.
    QAccessible::Role role() const override { return picture()->clickable() ? QAccessible::Button : QAccessible::Graphic; }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && picture()->accessibleName().isEmpty())
            return QString::fromUtf8(entry(picture()->picture()).spokenName);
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
        if (picture()->clickable())
            return {pressAction()};
        return QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action == pressAction()) {
            if (picture()->clickable())
                picture()->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    QString imageDescription() const override { return text(QAccessible::Name); }
    QSize imageSize() const override { return picture()->size(); }
    QPoint imagePosition() const override { return picture()->mapToGlobal(QPoint(0, 0)); }

private:
    PictureControl *picture() const { return static_cast<PictureControl *>(widget()); }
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
    if (auto *picture = qobject_cast<PictureControl *>(object))
        return new AccessiblePicture(picture);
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
