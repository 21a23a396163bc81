// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support.h"
#include "screens/tables.h"

#include "screens/factory.h"
#include "tools/play.h"

#include <QApplication>
#include <QEventLoop>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextLayout>
#include <QTimer>

#include <cstdlib>
#include <type_traits>
#include <variant>

namespace testing {

// The branch is picked at compile time from the row's type. The last one takes whatever is left,
// so a new kind needs a branch of its own.
const char *kindName(const screens::ScreenKind &kind)
{
    return std::visit(
        [](const auto &row) {
            using Row = std::decay_t<decltype(row)>;
            if constexpr (std::is_same_v<Row, screens::Title>)
                return "title";
            else if constexpr (std::is_same_v<Row, screens::ChoiceQuestion>)
                return "choice";
            else if constexpr (std::is_same_v<Row, screens::TypedQuestion>)
                return "typed";
            else
                return "statistics";
        },
        kind);
}

// Repeats the wrapping with a text layout at the button's present width, so the button needs its
// final size first. A single word wider than that stays whole on its line.
QStringList captionLines(const ui::WrappingButton &button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    const int width = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
    QStringList lines;
    QTextLayout layout(button.caption(), button.font());
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(wrapping);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // The line's length is known only once its width is set; trimming drops the space at the
        // break.
        lines << button.caption().mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

// One list for the whole process: the fatal handler adds to it and each new Quiz empties it.
QStringList &fatalMessages()
{
    static QStringList messages;
    return messages;
}

// The exit hook keeps this pointer, so a Quiz must stay where it was built. exitStatus is empty
// until the hook runs, which tells "not ended" from status 0.
Quiz::Quiz() : registry(screens::chain().size(), screens::makeScreen)
{
    fatalMessages().clear();
    registry.setExitHook([this](int status) { exitStatus = status; });
}

// Asks made() first, because registry.screen() would create a screen just to hide it.
Quiz::~Quiz()
{
    // Leave nothing showing for the next test.
    for (std::size_t slot = 0; slot < screens::chain().size(); ++slot)
        if (made(QString::fromLatin1(screens::nameOf(app::ScreenId{slot}))))
            registry.screen(app::ScreenId{slot}).hide();
}

app::Screen &Quiz::start() { return showAlone(screens::titleScreen()); }

// Searches the application's top-level windows, not this registry, so a screen built by hand under
// that name counts too.
bool Quiz::made(const QString &name)
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == name && qobject_cast<app::Screen *>(window))
            return true;
    return false;
}

// Throws std::bad_cast for a screen that is no question, so call it where exceptions become test
// failures.
screens::QuestionScreen &Quiz::question(app::ScreenId id)
{
    return dynamic_cast<screens::QuestionScreen &>(registry.screen(id));
}

app::Screen &Quiz::showAlone(app::ScreenId id)
{
    play::showAlone(registry, id);
    return registry.screen(id);
}

// With one right and two wrong answers played, a total that counts "wrong" gives 2.
int totalOf(const key::Total &total, const Verdicts &played)
{
    if (total.counts == QLatin1String("right"))
        return played.right;
    if (total.counts == QLatin1String("wrong"))
        return played.wrong;
    throw key::Missing(
        QStringLiteral("the key's total %1 (\"%2\") counts \"%3\", which this test does not know how to count")
            .arg(total.name, total.word, total.counts)
            .toStdString());
}

// value(0) gives an empty entry where the key lists no wrong answer, where front() would need one.
void answerFromKey(app::Screen &screen, const key::Screen &question, bool right)
{
    if (question.isTyped())
        play::typeReply(screen, right ? question.rightReply : question.wrongReplies.value(0));
    else
        play::click(screen, (right ? question.rightOption() : question.wrongOptions().value(0)).name.toLatin1());
}

void runIdle(int ms)
{
    QEventLoop loop;
    // Set before exec(), which blocks until something quits the loop.
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The name prefix leaves out dialogs and other windows. Qt promises no order for them.
QStringList visibleScreens()
{
    QStringList names;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->objectName().startsWith(QLatin1String("Form")))
            names << window->objectName();
    return names;
}

void setUpApplication(app::Application &application)
{
    ui::applyLook(application);
    app::Application::setFatalHandler([](const QString &message) { fatalMessages() << message; });
}

// Sums the red, green and blue gaps, leaving alpha out: black against white gives 765 per pixel,
// divided by 3 is 255. The loops follow the first picture's size, so the second must match it, and
// neither may be empty.
double meanDifference(const QImage &a, const QImage &b)
{
    const QImage left = a.convertToFormat(QImage::Format_ARGB32);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32);
    qint64 sum = 0;
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y);
            const QRgb q = right.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return double(sum) / (3.0 * double(qint64(left.width()) * left.height()));
}

} // namespace testing
