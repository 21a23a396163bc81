// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/application.h"

#include "ui/heldkeys.h"
#include "ui/look.h"
#include "ui/multiclicks.h"

#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace app {
namespace {

Application::FatalHandler &fatalHandler()
{
    static Application::FatalHandler handler = &Application::endWithError;
    return handler;
}

QtMessageHandler g_previousHandler = nullptr;

void onToolkitMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        if (g_previousHandler)
            g_previousHandler(type, context, message);
        return;
    }
    std::fprintf(stderr, "quizarria: no se puede mostrar el juego: el sistema de ventanas falló.\n%s\n",
                 qUtf8Printable(message));
    std::fflush(stderr);
    std::_Exit(Application::kErrorStatus);
}

} // namespace

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("quizarria"));
    setApplicationVersion(QStringLiteral(QUIZARRIA_VERSION));
    setDesktopFileName(QStringLiteral("org.quizarria.Quizarria"));
    // The program ends only through its own windows (see Screen::closeEvent).
    setQuitOnLastWindowClosed(false);
    // Its texts are Spanish whatever the desktop's language, and so it tells assistive tools.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    ui::HeldKeys::watch();
    ui::MultiClicks::watch();
}

void Application::endWithError(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("~Quizarria~"), message, QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(ui::okText());
    box.exec();
    for (QWidget *window : QApplication::topLevelWidgets())
        window->hide();
    QCoreApplication::exit(kErrorStatus);
}

void Application::setFatalHandler(FatalHandler handler) { fatalHandler() = std::move(handler); }

void Application::fatal(const QString &message) { fatalHandler()(message); }

void Application::runHandler(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        fatal(QString::fromUtf8(error.what()));
    }
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    // Exceptions must not unwind through the toolkit's event loop.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        fatal(QString::fromUtf8(error.what()));
    } catch (...) {
        fatal(QStringLiteral("Error inesperado."));
    }
    return true;
}

void installToolkitFailureHandler() { g_previousHandler = qInstallMessageHandler(onToolkitMessage); }

void preferXwaylandOnWayland()
{
    // Workaround: Qt 6.4: its Wayland plugin cannot keep a screen in place under mutter 43 or weston 10.
    // (Qt 6.8's the same under mutter 48, and 6.11's under mutter 50: Wayland gives a window no say
    // over its place.)
    // A native Wayland window has no say over its place: GNOME and weston put each new screen, and
    // the reply dialog, wherever they choose, and give it the toolkit's own frame. Wayland stays the
    // fallback should Xwayland not answer; a -platform argument still wins over this.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

} // namespace app
