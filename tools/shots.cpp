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

#include <algorithm>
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

QString baseName(ScreenId id) { return pictureName(QString::fromLatin1(screens::nameOf(id))); }

bool isTyped(ScreenId id) { return std::holds_alternative<screens::TypedQuestion>(screens::kindOf(id)); }

// The question whose answered look stands for every question's on a scaled desktop: the first
// whose options are buttons, which the answer greys (pictures look the same greyed). Taken by
// that role, so that reordering the chain keeps the check on greyed buttons.
ScreenId greyedButtonsQuestion()
{
    for (const ScreenId id : screens::questionScreens()) {
        const screens::ChoiceQuestion *question = screens::choiceQuestion(id);
        if (question && std::ranges::none_of(question->options, [question](const char *option) {
                return ui::recordOf(question->screen.controls, option)->kind == ui::Kind::Picture;
            }))
            return id;
    }
    qFatal("shots: the chain has no question with option buttons, whose greyed look the scaled references show");
}

// Each shot starts from a fresh quiz, so no picture depends on another.
QImage render(ScreenId id, const std::function<void(app::ScreenRegistry &, app::Screen &)> &act)
{
    app::ScreenRegistry registry(screens::chain().size(), screens::makeScreen);
    registry.setExitHook([](int) {});
    play::showAlone(registry, id);
    app::Screen &screen = registry.screen(id);
    if (act)
        act(registry, screen);
    QApplication::processEvents();
    return screen.grab().toImage();
}

// The reply dialog as it opens, over its screen.
QImage replyDialog(ScreenId id)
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
        play::click(screen, std::get<screens::TypedQuestion>(screens::kindOf(screen.id())).replyButton);
        QApplication::setCursorFlashTime(flashTime);
    };
    render(id, take);
    return picture;
}

} // namespace

std::vector<Shot> renderAll(Coverage coverage)
{
    std::vector<Shot> result;
    for (std::size_t slot = 0; slot < screens::chain().size(); ++slot)
        result.push_back({baseName(ScreenId{slot}), render(ScreenId{slot}, nullptr)});
    for (const ScreenId id : screens::questionScreens()) {
        for (const bool right : {true, false}) {
            if (coverage == Coverage::EveryKind && id != greyedButtonsQuestion())
                continue;
            const auto answer = [right](app::ScreenRegistry &, app::Screen &screen) { play::answer(screen, right); };
            result.push_back({baseName(id) + (right ? QStringLiteral("-right") : QStringLiteral("-wrong")),
                              render(id, answer)});
        }
    }
    for (const ScreenId id : screens::questionScreens())
        if (isTyped(id))
            result.push_back({baseName(id) + QStringLiteral("-dialog"), replyDialog(id)});
    // Every question right but the typed one, answered wrong once and then right.
    const auto wholeGame = [](app::ScreenRegistry &registry, app::Screen &statistics) {
        for (const ScreenId id : screens::questionScreens()) {
            play::showAlone(registry, id);
            app::Screen &screen = registry.screen(id);
            if (isTyped(id))
                play::answer(screen, false);
            play::answer(screen, true);
            registry.hide(screen);
        }
        registry.show(statistics);
        play::click(statistics, std::get<screens::Statistics>(screens::kindOf(statistics.id())).totalsButton);
    };
    const ScreenId last = screens::statisticsScreen();
    result.push_back({baseName(last) + QStringLiteral("-totals"), render(last, wholeGame)});
    return result;
}

QString pictureName(const QString &screenName)
{
    const QString name = screenName.toLower();
    qsizetype digits = 0;
    while (digits < name.size() && name.at(name.size() - 1 - digits).isDigit())
        ++digits;
    return name.chopped(digits) + name.right(digits).rightJustified(2, QLatin1Char('0'));
}

QtMessageHandler quietOffscreenPlatform()
{
    g_replacedHandler = qInstallMessageHandler(dropWindowManagerNotices);
    return g_replacedHandler;
}

Coverage coverageAt(qreal devicePixelRatio) { return devicePixelRatio == 1 ? Coverage::EveryState : Coverage::EveryKind; }

} // namespace shots
