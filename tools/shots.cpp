// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/shots.h"
#include "screens/tables.h"

#include "app/screen.h"
#include "screens/factory.h"
#include "tools/play.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

namespace shots {
namespace {

QtMessageHandler g_replacedHandler = nullptr;

void dropWindowManagerNotices(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support ")))
        return;
    g_replacedHandler(type, context, message);
}

using app::ScreenId;

QString baseName(ScreenId id) { return QStringLiteral("form%1").arg(static_cast<int>(id), 2, 10, QLatin1Char('0')); }

// Each shot starts from a fresh quiz, so no picture depends on another.
QImage render(ScreenId id, const std::function<void(app::ScreenRegistry &, app::Screen &)> &act)
{
    app::ScreenRegistry registry(screens::makeScreen);
    registry.setExitHook([](int) {});
    play::showAlone(registry, id);
    app::Screen &screen = registry.screen(id);
    if (act)
        act(registry, screen);
    QApplication::processEvents();
    return screen.grab().toImage();
}

// The reply dialog as it opens, over its screen.
QImage replyDialog()
{
    QImage picture;
    const auto take = [&picture](app::ScreenRegistry &, app::Screen &screen) {
        // A blinking cursor would be caught on or off by chance.
        const int flashTime = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0);
        QTimer::singleShot(0, [&picture] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                picture = dialog->grab().toImage();
                dialog->reject();
            }
        });
        play::click(screen, "Command1");
        QApplication::setCursorFlashTime(flashTime);
    };
    render(ScreenId::Form7, take);
    return picture;
}

} // namespace

std::vector<Shot> renderAll(Coverage coverage)
{
    std::vector<Shot> result;
    for (int n = 1; n <= app::kScreenCount; ++n) {
        const auto id = static_cast<ScreenId>(n);
        result.push_back({baseName(id), render(id, nullptr)});
    }
    for (const ScreenId id : screens::questionScreens()) {
        for (const bool right : {true, false}) {
            if (coverage == Coverage::EveryKind && id != ScreenId::Form2)
                continue;
            const auto answer = [right](app::ScreenRegistry &, app::Screen &screen) { play::answer(screen, right); };
            result.push_back({baseName(id) + (right ? QStringLiteral("-right") : QStringLiteral("-wrong")),
                              render(id, answer)});
        }
    }
    result.push_back({baseName(ScreenId::Form7) + QStringLiteral("-dialog"), replyDialog()});
    // Every question right but the typed one, answered wrong once and then right.
    const auto wholeGame = [](app::ScreenRegistry &registry, app::Screen &statistics) {
        for (const ScreenId id : screens::questionScreens()) {
            play::showAlone(registry, id);
            app::Screen &screen = registry.screen(id);
            if (id == ScreenId::Form7)
                play::answer(screen, false);
            play::answer(screen, true);
            registry.hide(screen);
        }
        registry.show(statistics);
        play::click(statistics, "Command1");
    };
    result.push_back({baseName(ScreenId::Form10) + QStringLiteral("-totals"), render(ScreenId::Form10, wholeGame)});
    return result;
}

QtMessageHandler quietOffscreenPlatform()
{
    g_replacedHandler = qInstallMessageHandler(dropWindowManagerNotices);
    return g_replacedHandler;
}

Coverage coverageAt(qreal devicePixelRatio) { return devicePixelRatio == 1 ? Coverage::EveryState : Coverage::EveryKind; }

QString referenceFolderName(qreal devicePixelRatio)
{
    return devicePixelRatio == 1 ? QStringLiteral("golden") : QStringLiteral("golden-%1x").arg(devicePixelRatio);
}

} // namespace shots
