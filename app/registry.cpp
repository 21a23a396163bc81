// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/registry.h"

#include "app/screen.h"
#include "ui/firstframe.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
// Qt has no public way to scale one monitor's windows once the program runs; its own per-monitor
// factor (what QT_SCREEN_SCALE_FACTORS sets at start) is private. docs/reference-screens.md.
#include <QtGui/private/qhighdpiscaling_p.h>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace app {
namespace {

std::size_t slotOf(ScreenId id) { return static_cast<std::size_t>(id); }

// On X11 the program places its windows and chooses their scale. A Wayland compositor places
// and scales windows itself, and tells no program where they are.
bool placesItsWindows() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// A window's place, in the monitors' pixels, as the toolkit last heard it from the X server.
const QPlatformWindow *nativeWindow(const QWidget &window)
{
    const QWindow *handle = window.windowHandle();
    return handle ? handle->handle() : nullptr;
}

QScreen *monitorInUse(const Screen *follows, QMargins frame)
{
    if (follows) {
        // Not the one of its centre: a screen dragged mostly off the desktop has its centre on none.
        const QPlatformWindow *window = nativeWindow(*follows);
        if (window && placesItsWindows()) {
            const QList<QScreen *> monitors = QGuiApplication::screens();
            QList<QRect> areas;
            for (const QScreen *monitor : monitors)
                areas << monitor->handle()->geometry();
            const qsizetype most = placement::largestPart(window->geometry().marginsAdded(frame), areas);
            if (most >= 0)
                return monitors.at(most);
        }
        if (QScreen *monitor = follows->screen())
            return monitor;
    }
    // The pointer's place may be unknown (natively on Wayland): then the primary one.
    if (QScreen *monitor = QGuiApplication::screenAt(QCursor::pos()))
        return monitor;
    return QGuiApplication::primaryScreen();
}

// A reply of the X server, freed as xcb asks.
template <typename Reply>
using XReply = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
XReply<Reply> owned(Reply *reply)
{
    return XReply<Reply>(reply, &std::free);
}

xcb_atom_t atom(xcb_connection_t *x, const char *name)
{
    const xcb_intern_atom_cookie_t asked = xcb_intern_atom(x, 0, uint16_t(std::strlen(name)), name);
    const auto reply = owned(xcb_intern_atom_reply(x, asked, nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A window's 32-bit property, its values; none where it has none of that type.
QList<quint32> property32(xcb_connection_t *x, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    const auto reply = owned(xcb_get_property_reply(x, xcb_get_property(x, 0, window, name, type, 0, 1024), nullptr));
    if (!reply || reply->type != type || reply->format != 32)
        return {};
    const auto *values = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    return QList<quint32>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

// A window of the quiz on the X server, where the window manager that runs says it tells the
// frames it gives (_NET_FRAME_EXTENTS, EWMH): with what else it says it does.
struct ManagedWindow {
    xcb_connection_t *x = nullptr;
    xcb_window_t id = 0;
    xcb_window_t root = 0;
    xcb_atom_t extents = XCB_ATOM_NONE;
    bool answersAhead = false; // tells a window's frame before mapping it when asked
};

// What the window manager says it does, by the atoms it lists; none where no window manager runs.
struct Manager {
    xcb_connection_t *x = nullptr;
    xcb_window_t root = 0;
    QList<quint32> supported;
};

std::optional<Manager> windowManager()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *x = x11 ? x11->connection() : nullptr;
    if (!x)
        return std::nullopt;
    // The server's first screen: a desktop's monitors are RandR's, all on the one X screen.
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x));
    if (!screens.rem)
        return std::nullopt;
    const xcb_window_t root = screens.data->root;
    // A window manager that has ended may leave its _NET_SUPPORTED behind: its check window too,
    // but not the window's own note of itself.
    const xcb_atom_t check = atom(x, "_NET_SUPPORTING_WM_CHECK");
    const QList<quint32> manager = property32(x, root, check, XCB_ATOM_WINDOW);
    if (manager.size() != 1 || property32(x, manager.first(), check, XCB_ATOM_WINDOW) != manager)
        return std::nullopt;
    return Manager{x, root, property32(x, root, atom(x, "_NET_SUPPORTED"), XCB_ATOM_ATOM)};
}

// Only where the window manager says it tells the frame: the window is made on the X server, which
// must not come before its place and size are set where nothing would be told (weston's window
// manager then puts it where it was made).
std::optional<ManagedWindow> managed(QWidget &window, bool ahead = false)
{
    const std::optional<Manager> manager = windowManager();
    if (!manager)
        return std::nullopt;
    xcb_connection_t *x = manager->x;
    const xcb_atom_t extents = atom(x, "_NET_FRAME_EXTENTS");
    const bool answersAhead = manager->supported.contains(atom(x, "_NET_REQUEST_FRAME_EXTENTS"));
    if (extents == XCB_ATOM_NONE || !manager->supported.contains(extents) || (ahead && !answersAhead))
        return std::nullopt;
    return ManagedWindow{x, static_cast<xcb_window_t>(window.winId()), manager->root, extents, answersAhead};
}

std::optional<QMargins> toldFrame(const ManagedWindow &window)
{
    const QList<quint32> told = property32(window.x, window.id, window.extents, XCB_ATOM_CARDINAL);
    if (told.size() != 4)
        return std::nullopt;
    // left, right, top, bottom
    return QMargins(int(told.at(0)), int(told.at(2)), int(told.at(1)), int(told.at(3)));
}

// The frame the window manager tells of a window, as soon as it tells it; none where it has told
// none within the bound, in ms.
std::optional<QMargins> awaitedFrame(const ManagedWindow &window, int bound)
{
    const QDeadlineTimer deadline(bound);
    do {
        if (const std::optional<QMargins> frame = toldFrame(window))
            return frame;
        QThread::msleep(2);
    } while (!deadline.hasExpired());
    return std::nullopt;
}

// The frame the window manager is to give a window it has not mapped yet, in the monitors'
// pixels, as it tells it when asked (_NET_REQUEST_FRAME_EXTENTS, answered on the window with
// _NET_FRAME_EXTENTS): so that the first screen is centred frame and all, not moved once on view,
// which the player would see. Only where a window manager runs that says it answers; none where
// it gives no answer within a bound the player hardly notices at the start.
std::optional<QMargins> frameToCome(QWidget &window)
{
    const std::optional<ManagedWindow> asked = managed(window, true);
    if (!asked)
        return std::nullopt;
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = asked->id;
    request.type = atom(asked->x, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(asked->x, 0, asked->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&request));
    xcb_flush(asked->x);
    // Openbox answers within 3 ms, mutter 12 ms, on a loaded machine.
    return awaitedFrame(*asked, 300);
}

// The frame a window on view has, in the monitors' pixels, and whether the window manager told it;
// else as the toolkit measures it from the window's parent, which may be more than the player sees
// (weston's frame window holds its shadow) and measured before the window manager is done with it.
// Awaited, the told frame is waited for a while: a window manager that tells it only once the
// window is mapped (KWin) may not have told it yet as the window is first drawn, on a loaded
// machine; the screen is on view, and a key pressed meanwhile waits its turn.
std::pair<QMargins, bool> frameOf(QWidget &window, const QPlatformWindow &native, bool awaited)
{
    if (const std::optional<ManagedWindow> told = managed(window))
        if (const std::optional<QMargins> frame = awaited ? awaitedFrame(*told, 1000) : toldFrame(*told))
            return {*frame, true};
    return {native.frameMargins(), false};
}

// The scale every monitor has on top of its own (QT_SCALE_FACTOR).
qreal commonScale() { return QHighDpiScaling::factor(static_cast<const QScreen *>(nullptr)); }

} // namespace

namespace placement {

qreal fittingScale(QSize client, QMargins frame, QSize available, qreal desktopScale)
{
    // As the toolkit rounds a window's size in the monitor's pixels.
    const auto fits = [&](qreal scale) {
        return qRound(client.width() * scale) + frame.left() + frame.right() <= available.width() &&
               qRound(client.height() * scale) + frame.top() + frame.bottom() <= available.height();
    };
    if (desktopScale <= 1 || fits(desktopScale))
        return desktopScale;
    for (qreal scale = std::ceil(desktopScale * 4 - 1) / 4; scale > 1; scale -= 0.25)
        if (fits(scale))
            return scale;
    return 1;
}

QRect placed(QSize client, QMargins frame, QRect available, Centred centred)
{
    // The whole window centred, as the player sees it: the frame's centre on the area's; or the
    // client area's alone.
    const QRect area(QPoint(), client);
    QRect outer = area.marginsAdded(frame);
    outer.translate(available.center() - (centred == Centred::Frame ? outer.center() : area.center()));
    // Into the area from its far edges first, so that a frame larger than the area keeps its
    // top-left corner on it: the title bar stays where the player can take it.
    const auto into = [](int low, int high, int areaLow, int areaHigh) {
        int shift = high > areaHigh ? areaHigh - high : 0;
        if (low + shift < areaLow)
            shift = areaLow - low;
        return shift;
    };
    outer.translate(into(outer.left(), outer.right(), available.left(), available.right()),
                    into(outer.top(), outer.bottom(), available.top(), available.bottom()));
    return outer.marginsRemoved(frame);
}

QMargins inLayoutPixels(QMargins frame, qreal scale)
{
    const auto logical = [scale](int pixels) { return int(std::ceil(pixels / scale)); };
    return QMargins(logical(frame.left()), logical(frame.top()), logical(frame.right()), logical(frame.bottom()));
}

qsizetype largestPart(QRect frame, const QList<QRect> &monitors)
{
    qsizetype most = -1;
    qint64 largest = 0;
    for (qsizetype n = 0; n < monitors.size(); ++n) {
        const QRect part = frame.intersected(monitors.at(n));
        const qint64 area = qint64(part.width()) * part.height();
        if (area > largest) {
            largest = area;
            most = n;
        }
    }
    return most;
}

} // namespace placement

ScreenRegistry::ScreenRegistry(std::size_t screenCount, Factory factory)
    : m_factory(std::move(factory)), m_exit([](int status) { QCoreApplication::exit(status); }),
      m_slots(screenCount), m_placed(screenCount), m_watched(screenCount)
{
}

std::optional<ScreenId> ScreenRegistry::nextAfter(ScreenId id) const
{
    const std::size_t next = slotOf(id) + 1;
    if (next >= m_slots.size())
        return std::nullopt;
    return ScreenId{next};
}

ScreenRegistry::~ScreenRegistry() = default;

Screen &ScreenRegistry::screen(ScreenId id)
{
    std::unique_ptr<Screen> &slot = m_slots.at(slotOf(id));
    if (!slot) {
        slot = m_factory(id, *this);
        if (!slot)
            throw std::logic_error("no screen is made for slot " + std::to_string(slotOf(id)));
    }
    return *slot;
}

void ScreenRegistry::show(Screen &shown, const Screen *follows)
{
    if (!m_placed.at(slotOf(shown.id()))) {
        if (!m_frame && !m_frameAsked && placesItsWindows()) {
            m_frameAsked = true;
            m_frame = frameToCome(shown);
            m_frameTold = m_centreFrame = m_frame.has_value();
        }
        if (QScreen *monitor = monitorInUse(follows, m_frame.value_or(QMargins())))
            place(shown, *monitor);
        m_placed.at(slotOf(shown.id())) = true;
    }
    shown.show();
    shown.raise();
    shown.activateWindow();
    // A hidden screen is never shown again, so its window's buffer is only memory held. Giving
    // it back costs the X server and this process time the player would wait for, so it waits
    // until this screen is on view and nothing else is to do.
    ui::afterFirstFrame(shown, shown, [this, &shown] {
        framed(shown);
        watchMonitors(shown);
        for (const std::unique_ptr<Screen> &hidden : m_slots)
            if (hidden)
                hidden->releaseWindow();
    });
}

void ScreenRegistry::place(Screen &shown, QScreen &monitor)
{
    const QMargins frame = m_frame.value_or(QMargins());
    if (placesItsWindows()) {
        const QString name = monitor.name();
        if (!m_desktopScale.contains(name))
            m_desktopScale.insert(name, monitor.devicePixelRatio());
        const qreal scale = placement::fittingScale(shown.size(), frame, monitor.handle()->availableGeometry().size(),
                                                    m_desktopScale.value(name));
        // Where the desktop's scale fits, nothing is set: every pixel is as drawn for it.
        if (!qFuzzyCompare(scale, monitor.devicePixelRatio())) {
            const qreal factor = scale / commonScale();
            // Workaround: Qt 6.4: a monitor's factor of 1 is ignored until a factor other than 1 was set.
            // (Qt 6.8 the same; e2e_fit_1024x600_192 passes on Qt 6.11 with it, not tried without.)
            // Setting the one it has first (not 1, since the scale changes) makes it take the 1.
            if (qFuzzyCompare(factor, 1))
                QHighDpiScaling::setScreenFactor(&monitor, monitor.devicePixelRatio() / commonScale());
            QHighDpiScaling::setScreenFactor(&monitor, factor);
        }
    }
    shown.setScreen(&monitor); // its window made for that monitor's scale
    const QMargins margins = placement::inLayoutPixels(frame, monitor.devicePixelRatio());
    const QRect client = placement::placed(shown.size(), margins, monitor.availableGeometry(),
                                           m_centreFrame ? placement::Centred::Frame : placement::Centred::ClientArea);
    shown.setGeometry(client);
    m_lastPlaced = {shown.id(), client};
}

void ScreenRegistry::framed(Screen &shown)
{
    const QPlatformWindow *window = nativeWindow(shown);
    if (!window || !placesItsWindows())
        return;
    // Asked of the X server once a screen is on view, never while the player waits for one.
    // Waited for once, until some frame was told: a window manager that says it tells frames and
    // tells none costs the wait once.
    const auto [frame, told] = frameOf(shown, *window, !m_frameTold && !std::exchange(m_frameAwaited, true));
    // A frame measured, where the window manager has not told it yet, never takes a told one's place.
    if ((m_frame == frame && m_frameTold == told) || (m_frameTold && !told))
        return; // placed with this frame
    // Where the window manager tells another frame once the screen is mapped than it told before
    // (mutter 48 tells an empty one ahead) or told none before (KWin), the screen is centred anew
    // frame and all while it is where it was put, and every later screen alike. Where it is not
    // (weston moves a window by its frame, a player may have dragged it), the screens after it
    // are centred as it was, so that they appear where it did.
    const bool unmoved = told && m_lastPlaced && m_lastPlaced->first == shown.id() &&
                         m_lastPlaced->second == shown.geometry();
    m_frame = frame;
    m_frameTold = told;
    if (unmoved)
        m_centreFrame = true;
    QScreen *monitor = shown.screen();
    if (!monitor)
        return;
    // Anywhere it is placed anew should it stick out of its monitor.
    if (unmoved || !monitor->handle()->availableGeometry().contains(window->geometry().marginsAdded(frame)))
        place(shown, *monitor);
}

void ScreenRegistry::watchMonitors(Screen &shown)
{
    QWindow *window = shown.windowHandle();
    if (!window || !placesItsWindows() || m_watched.at(slotOf(shown.id())))
        return;
    m_watched.at(slotOf(shown.id())) = true;
    // Once the toolkit is done with the change: a monitor that changes size may be made anew, and
    // the window handed from one to the other on the way.
    const auto refitLater = [this, &shown] {
        QMetaObject::invokeMethod(&shown, [this, &shown] { refit(shown); }, Qt::QueuedConnection);
    };
    const auto watch = [&shown, refitLater](QScreen *monitor) {
        QObject::connect(monitor, &QScreen::geometryChanged, &shown, refitLater);
        QObject::connect(monitor, &QScreen::availableGeometryChanged, &shown, refitLater);
    };
    for (QScreen *monitor : QGuiApplication::screens())
        watch(monitor);
    QObject::connect(qGuiApp, &QGuiApplication::screenAdded, &shown, watch);
    QObject::connect(window, &QWindow::screenChanged, &shown, refitLater);
}

void ScreenRegistry::refit(Screen &shown)
{
    const QPlatformWindow *window = nativeWindow(shown);
    if (!window || !shown.isVisible() || m_ending)
        return;
    const QMargins frame = m_frame.value_or(QMargins());
    QScreen *monitor = monitorInUse(&shown, frame);
    if (!monitor)
        return;
    // Where it fits, it stays as it is, wherever the player put it.
    const QSize outer = window->geometry().marginsAdded(frame).size();
    const QSize available = monitor->handle()->availableGeometry().size();
    if (outer.width() <= available.width() && outer.height() <= available.height())
        return;
    place(shown, *monitor);
}

void ScreenRegistry::hide(Screen &hidden) { hidden.hide(); }

void ScreenRegistry::moveOn(ScreenId from)
{
    const std::optional<ScreenId> next = nextAfter(from);
    if (!next) {
        endProgram();
        return;
    }
    Screen &current = screen(from);
    show(screen(*next), &current);
    hide(current);
}

void ScreenRegistry::endProgram()
{
    m_ending = true;
    for (const std::unique_ptr<Screen> &each : m_slots)
        if (each)
            each->hide();
    m_exit(0);
}

} // namespace app
