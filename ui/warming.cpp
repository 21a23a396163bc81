#include "ui/warming.h"

#include "ui/builder.h"
#include "ui/catalogue.h"
#include "ui/firstframe.h"
#include "ui/look.h"
#include "ui/wrappingbutton.h"

#include <QAbstractEventDispatcher>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace ui {
namespace {

// Draws a caption where and as its control will, into a scratch image: the glyph cache is
// shared by every raster painter, and the positions decide which sub-pixel glyphs it holds.
void rehearseCaption(const ControlRecord &control, qreal devicePixelRatio)
{
    const QSize size(control.box.width, control.box.height);
    QImage scratch((QSizeF(size) * devicePixelRatio).toSize(), QImage::Format_RGB32);
    scratch.setDevicePixelRatio(devicePixelRatio);
    scratch.fill(0);
    QPainter painter(&scratch);
    painter.setFont(fontFor(control.font));
    const QString caption = QString::fromUtf8(control.caption);
    if (control.kind == Kind::Label)
        painter.drawText(QRect(QPoint(), size), labelTextFlags(control), caption);
    else
        WrappingButton::drawCaption(painter, size, caption);
}

// The style draws a button's face once per size, colours and state, and keeps it. Drawn here
// on a button made as the screen makes it, in a window that is never shown, the face is the
// very one the screen looks up.
void rehearseFace(const ScreenDescription &screen, const ControlRecord &control, qreal devicePixelRatio)
{
    QWidget window;
    setBackground(window, screen.background);
    auto *button = static_cast<WrappingButton *>(makeControl(control, window));
    button->resize(control.box.width, control.box.height);
    button->rehearseFace(devicePixelRatio);
}

} // namespace

class AheadWarmer : public QObject {
    Q_OBJECT
public:
    AheadWarmer(QWidget &shown, const ScreenDescription &next) : QObject(&shown), m_shown(shown), m_next(next)
    {
        afterFirstFrame(shown, *this, [this] {
            connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                    &AheadWarmer::step);
            step();
        });
    }

    WarmingProgress progress() const { return {m_done, m_next.controls.size()}; }

private:
    bool more() const { return m_shown.isVisible() && m_done < m_next.controls.size(); }

    void step()
    {
        if (more())
            warm(m_next, m_next.controls[m_done++], m_shown.devicePixelRatioF());
        if (more())
            // Round the loop again: whatever came in meanwhile goes first, then the next step.
            QAbstractEventDispatcher::instance()->wakeUp();
        else
            disconnect(QAbstractEventDispatcher::instance(), nullptr, this, nullptr);
    }

    QWidget &m_shown;
    const ScreenDescription &m_next;
    std::size_t m_done = 0;
};

void warmAhead(QWidget &shown, const ScreenDescription &next) { new AheadWarmer(shown, next); }

WarmingProgress warmingProgress(const QWidget &shown)
{
    const auto *warmer = shown.findChild<const AheadWarmer *>(QString(), Qt::FindDirectChildrenOnly);
    return warmer ? warmer->progress() : WarmingProgress{};
}

void warm(const ScreenDescription &screen, const ControlRecord &control, qreal devicePixelRatio)
{
    switch (control.kind) {
    case Kind::Picture:
        image(control.picture, devicePixelRatio);
        break;
    case Kind::Button:
        rehearseFace(screen, control, devicePixelRatio);
        [[fallthrough]];
    case Kind::Label:
        if (*control.caption)
            rehearseCaption(control, devicePixelRatio);
        break;
    }
}

} // namespace ui

#include "warming.moc"
