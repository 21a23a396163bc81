// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader learns about the screens through the toolkit's accessibility: names,
// roles, states, and pictures that can be pressed.
#include "tests/support.h"
#include "screens/tables.h"
#include "tools/play.h"
#include "ui/builder.h"
#include "ui/catalogue.h"
#include "ui/picturewidgets.h"
#include "ui/wrappingbutton.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QHash>
#include <QLabel>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {

QByteArray latin1(const QString &text) { return text.toLatin1(); }

// How a control's keys are said after its name: "tecla 1", "tecla AvPág o Alt+Derecha".
QString keysSaid(const key::Control &control)
{
    if (control.keys.isEmpty())
        return {};
    // Spanish names of the keys, as a player's keyboard labels them.
    static const QHash<QString, QString> named{{QStringLiteral("Page_Down"), QStringLiteral("AvPág")},
                                                {QStringLiteral("alt+Right"), QStringLiteral("Alt+Derecha")}};
    QStringList said;
    for (const QString &name : control.keys)
        said << named.value(name, name);
    return QStringLiteral("tecla ") + said.join(QStringLiteral(" o "));
}

// What a screen reader reads in one go, the way a person would read the parts aloud.
QString readInOneGo(const QStringList &parts)
{
    QString text;
    for (const QString &part : parts) {
        if (!text.isEmpty())
            text += text.back().isPunct() ? QStringLiteral(" ") : QStringLiteral(". ");
        text += part;
    }
    return text;
}

// The choice questions whose options are pictures: no control there takes the focus. Throws,
// naming the role, where there is none.
QList<key::Screen> pictureQuestions() { return key::every(key::Role::PictureQuestion); }

QAccessibleInterface *accessible(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    if (!iface)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return iface;
}

QAccessibleInterface *accessible(app::Screen &screen, const char *control)
{
    return accessible(&screen.control(control));
}

QAccessibleInterface *accessible(app::Screen &screen, const QString &control)
{
    return accessible(&screen.control(latin1(control)));
}

bool disabled(QAccessibleInterface *iface) { return iface->state().disabled; }

void pressAction(QAccessibleInterface *iface)
{
    QAccessibleActionInterface *actions = iface->actionInterface();
    if (!actions)
        qFatal("%s has no actions", qPrintable(iface->text(QAccessible::Name)));
    actions->doAction(QAccessibleActionInterface::pressAction());
}

bool hasOption(const key::Screen &entry, const char *name)
{
    return std::ranges::any_of(entry.options, [name](const key::Control &option) { return option.name == QLatin1String(name); });
}

QString windowDescription(app::Screen &screen) { return accessible(&screen)->text(QAccessible::Description); }

// The tool bars a control stands in, nearest first: a screen reader reads their names as the
// focus comes into them, and asked where the player is, before the focused control.
QList<QAccessibleInterface *> barsAround(QAccessibleInterface *control)
{
    QList<QAccessibleInterface *> bars;
    for (QAccessibleInterface *up = control->parent(); up && up->role() == QAccessible::ToolBar; up = up->parent())
        bars.append(up);
    return bars;
}

// What a screen reader reads after the caption as the window appears: the window's
// description, then the tool bars around the control that takes the focus.
QString readAsItAppears(app::Screen &screen)
{
    QStringList parts{windowDescription(screen)};
    if (QWidget *focused = screen.focusWidget())
        for (QAccessibleInterface *bar : barsAround(accessible(focused)))
            parts.append(bar->text(QAccessible::Name));
    parts.removeAll(QString());
    return readInOneGo(parts);
}

// What a screen reader reads, asked where the player is, of a control besides its name and
// role: the tool bars around it, then its description.
QString readWhereAsked(QAccessibleInterface *control)
{
    QStringList parts;
    for (QAccessibleInterface *bar : barsAround(control))
        parts.append(bar->text(QAccessible::Name));
    parts.append(control->text(QAccessible::Description));
    parts.removeAll(QString());
    return readInOneGo(parts);
}

// What a screen reader reads out wherever the focus is, and puts on the braille line: a
// notification as it comes into view, by the one label inside it (its own name stays empty, so
// that the news is read once). Empty, it stays out of view, and out of the window's children: it
// would be read as an empty notification, and a screen reader that met it hidden would not
// find it once shown.
// A fault found in a helper: fails the test it is in, not the whole suite.
[[noreturn]] void fail(const char *format, const char *name, int a = 0, int b = 0)
{
    throw std::runtime_error(QString::asprintf(format, name, a, b).toStdString());
}

QString notificationShowing(app::Screen &screen, const QString &name)
{
    const QByteArray label = name.toLatin1();
    QAccessibleInterface *iface = accessible(screen, label.constData());
    if (iface->role() != QAccessible::Notification)
        fail("%s is no notification", label.constData());
    const bool inView = accessible(&screen)->indexOfChild(iface) >= 0;
    if (inView != screen.control(label.constData()).isVisible())
        fail("%s is among the window's children: %d, in view: %d", label.constData(), inView, !inView);
    if (!inView)
        return {};
    if (!iface->text(QAccessible::Name).isEmpty() || iface->childCount() != 1)
        fail("%s is named itself, or has no one label inside", label.constData());
    QAccessibleInterface *news = iface->child(0);
    if (news->role() != QAccessible::StaticText || news->parent() != iface || iface->indexOfChild(news) != 0
        || news->state().invisible || news->rect() != iface->rect())
        fail("the label inside %s is not one in view", label.constData());
    return news->text(QAccessible::Name);
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // What an assistive tool's bridge does when it starts listening.
        QAccessible::setActive(true);
    }

    // Every control of a screen, against its table row: labels by their text, buttons by their
    // caption, pictures by their catalogue name, pressable where the answer key says a click
    // does something.
    void everyControlIsNamedAndHasItsRole_data() { key::addScreenRows(); }

    void everyControlIsNamedAndHasItsRole()
    {
        QFETCH(QString, screen);
        const key::Screen &entry = key::named(screen);
        QUIZ_FAIL_ON_EXCEPTION({
            testing::Quiz quiz;
            app::Screen &shown = quiz.screen(entry.id());
            const ui::ScreenDescription &table = screens::description(entry.id());
            QAccessibleInterface *window = accessible(&shown);
            QCOMPARE(window->text(QAccessible::Name), QStringLiteral("~Quizarria~"));
            // A frame: screen readers name it when asked for the title.
            QVERIFY2(window->role() == QAccessible::Window, qPrintable(entry.where() + QStringLiteral(" is no window to a screen reader")));

            for (const ui::ControlRecord &record : table.controls) {
                const QByteArray where = entry.where().toUtf8() + ' ' + record.name;
                QAccessibleInterface *iface = accessible(shown, record.name);
                // In the window, or in a tool bar of its options that is.
                const QList<QAccessibleInterface *> bars = barsAround(iface);
                QAccessibleInterface *within = bars.isEmpty() ? iface : bars.back();
                QCOMPARE(within->parent()->object(), &shown);
                QVERIFY2(shown.control(record.name).isHidden() || within->parent()->indexOfChild(within) >= 0, where);
                QVERIFY2(bars.isEmpty() || hasOption(entry, record.name), where + " is in a tool bar and no option");
                // Each bar lists what stands in it.
                const QAccessibleInterface *inner = iface;
                for (QAccessibleInterface *bar : bars) {
                    QVERIFY2(bar->indexOfChild(inner) >= 0, where + " is not listed by the tool bar it stands in");
                    inner = bar;
                }
                switch (record.kind) {
                case ui::Kind::Label:
                    // A label that tells news is a notification, read out as it shows.
                    QVERIFY2(iface->role() == (record.announced ? QAccessible::Notification : QAccessible::StaticText),
                             where);
                    if (!record.announced)
                        QCOMPARE(iface->text(QAccessible::Name), shown.control<QLabel>(record.name).text());
                    break;
                case ui::Kind::Button:
                    QVERIFY2(iface->role() == QAccessible::Button, where);
                    QCOMPARE(iface->text(QAccessible::Name), QString::fromUtf8(record.caption));
                    QVERIFY2(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()),
                             where);
                    break;
                case ui::Kind::Picture: {
                    const QString spoken = QString::fromUtf8(ui::entry(record.picture).spokenName);
                    QVERIFY2(!spoken.isEmpty(), where);
                    QCOMPARE(iface->text(QAccessible::Name), spoken);
                    QCOMPARE(iface->imageInterface()->imageDescription(), spoken);
                    QCOMPARE(iface->imageInterface()->imageSize(), QSize(record.box.width, record.box.height));
                    const bool pressable = entry.forward.name == QLatin1String(record.name) || hasOption(entry, record.name);
                    QVERIFY2(iface->role() == (pressable ? QAccessible::Button : QAccessible::Graphic), where);
                    // The table marks exactly those, and they are the toolkit's own buttons.
                    QVERIFY2(record.clicks == pressable, where);
                    QVERIFY2((qobject_cast<QAbstractButton *>(&shown.control(record.name)) != nullptr) == pressable,
                             where);
                    QCOMPARE(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()),
                             pressable);
                    // A picture that is no option and goes nowhere has no key to tell.
                    if (!pressable)
                        QVERIFY2(iface->text(QAccessible::Description).isEmpty(), where);
                    break;
                }
                }
                QVERIFY2(!disabled(iface), where);
            }
        })
    }

    // The words of the way on and of each option, and the keys that do what a click does, as
    // the answer key gives them.
    void namesAndKeysSpoken_data() { key::addScreenRows(); }

    void namesAndKeysSpoken()
    {
        QFETCH(QString, screen);
        const key::Screen &entry = key::named(screen);
        QUIZ_FAIL_ON_EXCEPTION({
            testing::Quiz quiz;
            app::Screen &shown = quiz.screen(entry.id());
            QList<key::Control> spoken = entry.options;
            spoken << entry.forward;
            for (const key::Control &control : spoken) {
                const QString where = entry.where() + QLatin1Char(' ') + control.name;
                QAccessibleInterface *iface = accessible(shown, control.name);
                QVERIFY2(iface->text(QAccessible::Name) == control.text,
                         qPrintable(where + QStringLiteral(": named \"") + iface->text(QAccessible::Name)
                                    + QStringLiteral("\", the answer key says \"") + control.text + QLatin1Char('"')));
                QVERIFY2(iface->text(QAccessible::Description) == keysSaid(control),
                         qPrintable(where + QStringLiteral(": its keys are said \"") + iface->text(QAccessible::Description)
                                    + QStringLiteral("\", the answer key says \"") + keysSaid(control) + QLatin1Char('"')));
            }
        })
    }

    // A caption too wide for its button is drawn on several lines and still read whole.
    void wrappedCaptionIsReadWhole()
    {
        static constexpr ui::ControlRecord kControls[]{
            {.name = "Command1", .kind = ui::Kind::Button, .box = {10, 10, 113, 33},
             .caption = "una respuesta demasiado larga para una sola línea"},
            {.name = "Image1", .kind = ui::Kind::Picture, .box = {200, 10, 32, 32}, .clicks = true},
        };
        static constexpr const char *kOrder[]{"Command1"};
        static constexpr ui::ScreenDescription kScreen{.name = "Form1", .client = {300, 100}, .controls = kControls,
                                                       .tabOrder = kOrder, .forward = "Image1"};
        ui::ScreenWindow window(kScreen);
        auto *button = window.findChild<ui::WrappingButton *>(QStringLiteral("Command1"));
        QVERIFY(button);
        QVERIFY(testing::captionLines(*button).size() > 1);
        QCOMPARE(accessible(button)->text(QAccessible::Name), button->caption());
        QCOMPARE(button->caption(), QString::fromUtf8(kControls[0].caption));
    }

    // The button doubles '&' so that it shows; a screen reader must not hear it twice.
    void ampersandInCaptionIsReadOnce()
    {
        ui::WrappingButton button(QStringLiteral("Blanco & negro && gris"));
        QCOMPARE(accessible(&button)->text(QAccessible::Name), QStringLiteral("Blanco & negro && gris"));
    }

    void answeringDisablesEveryOption_data() { key::addRows(key::Role::QuestionWithOptions); }

    void answeringDisablesEveryOption()
    {
        QFETCH(QString, screen);
        const key::Screen &entry = key::named(screen);
        QUIZ_FAIL_ON_EXCEPTION({
            testing::Quiz quiz;
            app::Screen &shown = quiz.showAlone(entry.id());
            play::click(shown, latin1(entry.wrongOptions().back().name));
            QCOMPARE(shown.control<QLabel>(latin1(entry.verdict)).text(), key::verdictWord(false));
            for (const key::Control &option : entry.options)
                QVERIFY2(disabled(accessible(shown, option.name)), qPrintable(entry.where() + QLatin1Char(' ') + option.name));
            QVERIFY(!disabled(accessible(shown, entry.forward.name)));
        })
    }

    // Pressing a picture through its action is its click: it answers once, then does nothing.
    void pressingAnOptionPicture_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("right");
        QList<key::Screen> pictures;
        QUIZ_FAIL_ON_EXCEPTION(pictures = pictureQuestions();)
        for (const key::Screen &entry : pictures) {
            QTest::addRow("%s right", qPrintable(entry.where())) << entry.name << true;
            QTest::addRow("%s wrong", qPrintable(entry.where())) << entry.name << false;
        }
    }

    void pressingAnOptionPicture()
    {
        QFETCH(QString, screen);
        QFETCH(bool, right);
        const key::Screen &entry = key::named(screen);
        QUIZ_FAIL_ON_EXCEPTION({
            testing::Quiz quiz;
            app::Screen &shown = quiz.showAlone(entry.id());
            screens::QuestionScreen &question = quiz.question(entry.id());

            pressAction(accessible(shown, (right ? entry.rightOption() : entry.wrongOptions().front()).name));
            QCOMPARE(question.rightCount(), right ? 1 : 0);
            QCOMPARE(question.wrongCount(), right ? 0 : 1);
            const QString verdict = key::verdictWord(right);
            QCOMPARE(shown.control<QLabel>(latin1(entry.verdict)).text(), verdict);
            QCOMPARE(notificationShowing(shown, entry.verdict), verdict);

            for (const key::Control &option : entry.options) {
                QAccessibleInterface *iface = accessible(shown, option.name);
                QVERIFY(disabled(iface));
                pressAction(iface);
            }
            QCOMPARE(question.rightCount() + question.wrongCount(), 1);
            QCOMPARE(testing::visibleScreens(), QStringList{entry.name});
        })
    }

    void pressingTheArrowMovesOn()
    {
        testing::Quiz quiz;
        app::Screen &title = quiz.start();
        pressAction(accessible(title, key::title().forward.name));
        QCOMPARE(testing::visibleScreens(), QStringList{key::screens().at(1).name});
        QVERIFY(!quiz.exitStatus);
    }

    void pressingTheStopSignEndsTheProgram()
    {
        QUIZ_FAIL_ON_EXCEPTION({
            testing::Quiz quiz;
            app::Screen &statistics = quiz.showAlone(key::statistics().id());
            pressAction(accessible(statistics, key::statistics().forward.name));
            QCOMPARE(quiz.exitStatus, std::optional<int>(0));
            QVERIFY(testing::visibleScreens().isEmpty());
        })
    }

    // Read after the caption as a window appears: what the screen asks, and on the screens where
    // no control takes the focus, how to go on or what to choose.
    void windowTellsWhatItAsks_data() { key::addScreenRows(); }

    void windowTellsWhatItAsks()
    {
        QFETCH(QString, screen);
        const key::Screen &entry = key::named(screen);
        QUIZ_FAIL_ON_EXCEPTION({
            testing::Quiz quiz;
            const QString read = readAsItAppears(quiz.showAlone(entry.id()));
            QVERIFY2(read == readInOneGo(entry.arrival),
                     qPrintable(entry.where() + QStringLiteral(" reads \"") + read
                                + QStringLiteral("\" as it appears; the answer key says \"")
                                + readInOneGo(entry.arrival) + QLatin1Char('"')));
        })
    }

    // A verdict comes into view as a notification, however it was given, and no greyed option
    // keeps the focus to be read instead. Showing a screen shows no empty verdict.
    void verdictIsReadOut_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("right");
        for (const key::Screen &entry : key::questions())
            if (entry.isChoice()) {
                QTest::addRow("%s right, by its key", qPrintable(entry.where())) << entry.name << true;
                QTest::addRow("%s wrong, by a click", qPrintable(entry.where())) << entry.name << false;
            }
    }

    void verdictIsReadOut()
    {
        QFETCH(QString, screen);
        QFETCH(bool, right);
        const key::Screen &entry = key::named(screen);
        QUIZ_FAIL_ON_EXCEPTION({
            testing::Quiz quiz;
            app::Screen &shown = quiz.showAlone(entry.id());
            QCOMPARE(notificationShowing(shown, entry.verdict), QString());
            if (right) {
                const QKeyCombination press = key::keyPress(entry.rightOption().key);
                QTest::keyClick(shown.windowHandle(), press.key(), press.keyboardModifiers());
            } else {
                // The last, which may hold the focus last.
                play::click(shown, latin1(entry.wrongOptions().back().name));
            }
            QCOMPARE(notificationShowing(shown, entry.verdict), key::verdictWord(right));
            QCOMPARE(QApplication::focusWidget(), nullptr);
        })
    }

    // Verdict words beyond ASCII are shown, and read out, as written: they are decoded like every
    // other text of a table. A question of its own, so the game keeps its words.
    void verdictBeyondAsciiIsShownAndReadAsWritten_data()
    {
        QTest::addColumn<bool>("right");
        QTest::newRow("right") << true;
        QTest::newRow("wrong") << false;
    }

    void verdictBeyondAsciiIsShownAndReadAsWritten()
    {
        QFETCH(bool, right);
        static constexpr ui::ControlRecord kControls[]{
            {.name = "Command2", .kind = ui::Kind::Button, .box = {10, 50, 113, 33}, .caption = "no"},
            {.name = "Command1", .kind = ui::Kind::Button, .box = {10, 10, 113, 33}, .caption = "sí",
             .rightAnswer = true},
            {.name = "Label2", .kind = ui::Kind::Label, .box = {10, 90, 200, 33}, .announced = true},
            {.name = "Image1", .kind = ui::Kind::Picture, .box = {250, 10, 32, 32}, .clicks = true},
        };
        static constexpr const char *kOptions[]{"Command1", "Command2"};
        static constexpr screens::ChoiceQuestion kQuestion{
            .screen = {.name = "Form2", .client = {300, 130}, .controls = kControls, .tabOrder = kOptions,
                       .forward = "Image1"},
            .verdict = {.label = "Label2", .right = "¡Correcto!", .wrong = "Incorrecto"},
            .options = kOptions,
        };
        QUIZ_FAIL_ON_EXCEPTION({
            testing::Quiz quiz;
            screens::ChoiceScreen screen(key::first(key::Role::QuestionWithButtons).id(), kQuestion, quiz.registry);
            screen.show();
            QVERIFY(QTest::qWaitForWindowExposed(&screen));
            play::click(screen, right ? "Command1" : "Command2");
            const QString said = right ? QStringLiteral("¡Correcto!") : QStringLiteral("Incorrecto");
            QCOMPARE(screen.control<QLabel>("Label2").text(), said);
            QCOMPARE(notificationShowing(screen, QStringLiteral("Label2")), said);
        })
    }

    // Every typed reply's verdict is shown as news; the button keeps the focus for the next try.
    void everyTypedReplyIsReadOut_data()
    {
        QTest::addColumn<QString>("screen");
        for (const key::Screen &entry : key::questions())
            if (entry.isTyped())
                QTest::newRow(qPrintable(entry.where())) << entry.name;
    }

    void everyTypedReplyIsReadOut()
    {
        QFETCH(QString, screen);
        const key::Screen &entry = key::named(screen);
        QUIZ_FAIL_ON_EXCEPTION({
            testing::Quiz quiz;
            app::Screen &shown = quiz.showAlone(entry.id());
            QList<std::pair<QString, QString>> replies;
            for (const QString &reply : entry.wrongReplies)
                replies.append({reply, key::verdictWord(false)});
            replies.append({entry.rightReply, key::verdictWord(true)});
            for (const auto &[reply, verdict] : replies) {
                play::typeReply(shown, reply);
                QVERIFY2(notificationShowing(shown, entry.verdict) == verdict,
                         qPrintable(QStringLiteral("\"%1\" is not read out as \"%2\"").arg(reply, verdict)));
                // A window manager gives the focus back to the dialog's parent; none runs here.
                shown.activateWindow();
                QTRY_COMPARE(QApplication::focusWidget(), &shown.control(latin1(entry.replyButton.name)));
            }
        })
    }

    // Each total is read with its word; the labels show the numbers alone.
    void totalsAreReadOutWithTheirWords()
    {
        const key::Screen &statistics = key::statistics();
        const QList<key::Screen> questions = key::questions();
        QUIZ_FAIL_ON_EXCEPTION({
            testing::Quiz quiz;
            for (qsizetype n = 0; n < 3; ++n) {
                const bool right = n == 0;
                app::Screen &shown = quiz.showAlone(questions.at(n).id());
                testing::answerFromKey(shown, questions.at(n), right);
                QCOMPARE(shown.control<QLabel>(latin1(questions.at(n).verdict)).text(),
                         key::verdictWord(right));
            }
            const testing::Verdicts played{.right = 1, .wrong = 2};
            app::Screen &shown = quiz.showAlone(statistics.id());
            for (const key::Total &total : statistics.totals)
                QCOMPARE(notificationShowing(shown, total.name), QString());
            play::click(shown, latin1(statistics.totalsButton.name));
            for (const key::Total &total : statistics.totals) {
                const QString number = QString::number(testing::totalOf(total, played));
                QCOMPARE(notificationShowing(shown, total.name), total.word + QLatin1Char(' ') + number);
                QCOMPARE(shown.control<QLabel>(latin1(total.name)).text(), number);
            }
        })
    }

    // A screen reader still holds the option that had the focus before the answer, greyed, and
    // reads it when asked where the player is: each option then tells the question and the verdict.
    // Asked where they are, a player hears the focused control and its help, which a screen
    // reader reads at no other time: on a question with buttons each option helps with the
    // question until the answer, whose description then tells the question with the verdict;
    // the typed question's reply button with the question, then with the last verdict too.
    // Shift+F1, the toolkit's key for showing help, shows none over the screen.
    void focusHelpsWithTheQuestion_data() { key::addRows(key::Role::QuestionWithButtons); }

    void focusHelpsWithTheQuestion()
    {
        QFETCH(QString, screen);
        const key::Screen &entry = key::named(screen);
        QUIZ_FAIL_ON_EXCEPTION({
            testing::Quiz quiz;
            app::Screen &shown = quiz.showAlone(entry.id());
            const QString question = readInOneGo(entry.arrival);
            for (const key::Control &option : entry.options) {
                const QString help = accessible(shown, option.name)->text(QAccessible::Help);
                QVERIFY2(help == question, qPrintable(entry.where() + QLatin1Char(' ') + option.name + QStringLiteral(" helps with: ") + help));
            }
            const QWidgetList before = QApplication::topLevelWidgets();
            auto *first = shown.findChild<QWidget *>(entry.options.front().name);
            QVERIFY2(first, qPrintable(entry.where() + QStringLiteral(" has no ") + entry.options.front().name));
            first->setFocus();
            QTest::keyClick(first, Qt::Key_F1, Qt::ShiftModifier);
            for (QWidget *window : QApplication::topLevelWidgets())
                QVERIFY2(before.contains(window) || !window->isVisible(),
                         qPrintable(entry.where() + QStringLiteral(": Shift+F1 showed ") + window->metaObject()->className()));
            play::click(shown, latin1(entry.wrongOptions().front().name));
            for (const key::Control &option : entry.options)
                QVERIFY2(accessible(shown, option.name)->text(QAccessible::Help).isEmpty(),
                         qPrintable(entry.where() + QLatin1Char(' ') + option.name + QStringLiteral(" still helps once answered")));
        })
    }

    void replyButtonHelpsWithQuestionAndVerdict()
    {
        const key::Screen &typed = key::first(key::Role::TypedQuestion);
        QUIZ_FAIL_ON_EXCEPTION({
            testing::Quiz quiz;
            app::Screen &shown = quiz.showAlone(typed.id());
            QAccessibleInterface *button = accessible(shown, typed.replyButton.name);
            QCOMPARE(button->text(QAccessible::Help), readInOneGo(typed.arrival));
            play::typeReply(shown, typed.rightReply);
            QCOMPARE(button->text(QAccessible::Help), readInOneGo(typed.arrival + QStringList{key::verdictWord(true)}));
            QVERIFY2(!typed.wrongReplies.isEmpty(), qPrintable(typed.where() + QStringLiteral(" has no wrong reply in the key")));
            play::typeReply(shown, typed.wrongReplies.front());
            QCOMPARE(button->text(QAccessible::Help), readInOneGo(typed.arrival + QStringList{key::verdictWord(false)}));
        })
    }

    void greyedOptionsTellQuestionAndVerdict_data() { key::addRows(key::Role::QuestionWithButtons); }

    void greyedOptionsTellQuestionAndVerdict()
    {
        QFETCH(QString, screen);
        const key::Screen &entry = key::named(screen);
        QUIZ_FAIL_ON_EXCEPTION({
            testing::Quiz quiz;
            app::Screen &shown = quiz.showAlone(entry.id());
            play::click(shown, latin1(entry.wrongOptions().front().name));
            const QString told = readInOneGo(entry.arrival + QStringList{key::verdictWord(false)});
            for (const key::Control &option : entry.options) {
                const QString read = readWhereAsked(accessible(shown, option.name));
                QVERIFY2(read == told, qPrintable(entry.where() + QLatin1Char(' ') + option.name + QStringLiteral(" tells: ") + read));
            }
        })
    }

    // Asked where they are where no control has the focus, a player hears the window's
    // description: once answered, it ends with the verdict. Where a button keeps the focus, the
    // window's description is read only as it comes back from the reply dialog, and the verdict
    // is not read a second time there; on the statistics screen the focused button tells the
    // totals it showed.
    void askingAgainHearsTheNews()
    {
        const key::Screen &statistics = key::statistics();
        QUIZ_FAIL_ON_EXCEPTION({
            const key::Screen &stills = key::first(key::Role::PictureQuestion);
            const key::Screen &typed = key::first(key::Role::TypedQuestion);
            testing::Quiz quiz;
            app::Screen &stillsShown = quiz.showAlone(stills.id());
            play::click(stillsShown, latin1(stills.wrongOptions().front().name));
            QCOMPARE(windowDescription(stillsShown), readInOneGo(stills.arrival) + QStringLiteral(". ") + key::verdictWord(false));

            app::Screen &typedShown = quiz.showAlone(typed.id());
            play::typeReply(typedShown, typed.rightReply);
            QCOMPARE(notificationShowing(typedShown, typed.verdict), key::verdictWord(true));
            QCOMPARE(windowDescription(typedShown), readInOneGo(typed.arrival));

            app::Screen &statisticsShown = quiz.showAlone(statistics.id());
            QAccessibleInterface *button = accessible(statisticsShown, statistics.totalsButton.name);
            QCOMPARE(button->text(QAccessible::Description), QString());
            play::click(statisticsShown, latin1(statistics.totalsButton.name));
            // One wrong answer and one right one, read in the order the key lists the totals.
            QStringList totals;
            for (const key::Total &total : statistics.totals)
                totals << total.word + QLatin1Char(' ') + QString::number(testing::totalOf(total, {.right = 1, .wrong = 1}));
            QCOMPARE(button->text(QAccessible::Description), totals.join(QStringLiteral(". ")));
            QCOMPARE(windowDescription(statisticsShown), readInOneGo(statistics.arrival));
        })
    }

    // The quiz tells assistive tools that it speaks Spanish, whatever the desktop's language.
    void localeIsSpanish() { QCOMPARE(QLocale().name(), QStringLiteral("es_ES")); }

    // A picture without a click handler offers nothing to press, and pressing does nothing.
    void pictureThatTakesNoClicksCannotBePressed()
    {
        testing::Quiz quiz;
        app::Screen &title = quiz.start();
        QAccessibleInterface *banner = accessible(title, "Image1");
        QVERIFY(banner->role() == QAccessible::Graphic);
        QVERIFY(!banner->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        pressAction(banner);
        QCOMPARE(testing::visibleScreens(), QStringList{key::title().name});
    }
};

QUIZ_TEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
