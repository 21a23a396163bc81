// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader learns about the screens through the toolkit's accessibility: names,
// roles, states, and pictures that can be pressed.
#include "tests/support.h"
#include "screens/tables.h"
#include "tools/play.h"
#include "ui/catalogue.h"
#include "ui/picturewidgets.h"
#include "ui/wrappingbutton.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>

#include <algorithm>
#include <cstring>

using app::ScreenId;

namespace {

struct ScreenTable {
    ScreenId id;
    const ui::ScreenDescription &description;
    std::span<const char *const> options; // the choice screens' options
};

ScreenTable tableOf(ScreenId id)
{
    const screens::ChoiceQuestion *question = screens::choiceQuestion(id);
    return {id, screens::description(id), question ? question->options : std::span<const char *const>{}};
}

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

bool disabled(QAccessibleInterface *iface) { return iface->state().disabled; }

void pressAction(QAccessibleInterface *iface)
{
    QAccessibleActionInterface *actions = iface->actionInterface();
    if (!actions)
        qFatal("%s has no actions", qPrintable(iface->text(QAccessible::Name)));
    actions->doAction(QAccessibleActionInterface::pressAction());
}

bool contains(std::span<const char *const> names, const char *name)
{
    return std::ranges::any_of(names, [name](const char *each) { return std::strcmp(each, name) == 0; });
}

QString windowDescription(app::Screen &screen) { return accessible(&screen)->text(QAccessible::Description); }

// What a screen reader reads out wherever the focus is, and puts on the braille line: a
// notification as it comes into view, by the one label inside it (its own name stays empty, so
// that the news is read once). Empty, it stays out of view, and out of the window's children: it
// would be read as an empty notification, and a screen reader that met it hidden would not
// find it once shown.
QString notificationShowing(app::Screen &screen, const char *label)
{
    QAccessibleInterface *iface = accessible(screen, label);
    if (iface->role() != QAccessible::Notification)
        qFatal("%s is no notification", label);
    const bool inView = accessible(&screen)->indexOfChild(iface) >= 0;
    if (inView != screen.control(label).isVisible())
        qFatal("%s is among the window's children: %d, in view: %d", label, inView, !inView);
    if (!inView)
        return {};
    if (!iface->text(QAccessible::Name).isEmpty() || iface->childCount() != 1)
        qFatal("%s is named itself, or has no one label inside", label);
    QAccessibleInterface *news = iface->child(0);
    if (news->role() != QAccessible::StaticText || news->parent() != iface || iface->indexOfChild(news) != 0
        || news->state().invisible || news->rect() != iface->rect())
        qFatal("the label inside %s is not one in view", label);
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

    // Every control of every screen, against its table row: labels by their text, buttons by
    // their caption, pictures by their catalogue name, pressable only where a click does
    // something.
    void everyControlIsNamedAndHasItsRole()
    {
        testing::Quiz quiz;
        for (int n = 1; n <= app::kScreenCount; ++n) {
            const ScreenTable table = tableOf(static_cast<ScreenId>(n));
            app::Screen &screen = quiz.screen(table.id);
            QAccessibleInterface *window = accessible(&screen);
            QCOMPARE(window->text(QAccessible::Name), QStringLiteral("~Quizarria~"));
            // A frame: screen readers name it when asked for the title.
            QVERIFY(window->role() == QAccessible::Window);

            for (const ui::ControlRecord &record : table.description.controls) {
                const QByteArray where = QByteArray(table.description.name) + ' ' + record.name;
                QAccessibleInterface *iface = accessible(screen, record.name);
                QCOMPARE(iface->parent()->object(), &screen);
                switch (record.kind) {
                case ui::Kind::Label:
                    // A label that tells news is a notification, read out as it shows.
                    QVERIFY2(iface->role() == (record.announced ? QAccessible::Notification : QAccessible::StaticText),
                             where);
                    if (!record.announced)
                        QCOMPARE(iface->text(QAccessible::Name), screen.control<QLabel>(record.name).text());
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
                    const bool pressable =
                        std::strcmp(record.name, table.description.forward) == 0 || contains(table.options, record.name);
                    QVERIFY2(iface->role() == (pressable ? QAccessible::Button : QAccessible::Graphic), where);
                    // The table marks exactly those, and they are the toolkit's own buttons.
                    QVERIFY2(record.clicks == pressable, where);
                    QVERIFY2((qobject_cast<QAbstractButton *>(&screen.control(record.name)) != nullptr) == pressable,
                             where);
                    QCOMPARE(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()),
                             pressable);
                    break;
                }
                }
                QVERIFY2(!disabled(iface), where);
            }
        }
    }

    // The words themselves, where they carry meaning beyond the tables, and the key that
    // does what a click does.
    void namesSpoken_data()
    {
        QTest::addColumn<ScreenId>("screen");
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");

        const QString moveOn = QStringLiteral("tecla AvPág o Alt+Derecha");
        QTest::newRow("arrow") << ScreenId::Form1 << QByteArray("Image2") << QStringLiteral("ir a la siguiente pantalla")
                               << moveOn;
        QTest::newRow("stop sign") << ScreenId::Form10 << QByteArray("Image2") << QStringLiteral("salir del juego")
                                   << moveOn;
        QTest::newRow("otter") << ScreenId::Form8 << QByteArray("Image1") << QStringLiteral("nutria luminosa")
                               << QStringLiteral("tecla 1");
        QTest::newRow("stag") << ScreenId::Form8 << QByteArray("Image2") << QStringLiteral("ciervo luminoso")
                              << QStringLiteral("tecla 2");
        QTest::newRow("still numbered after its neighbour")
            << ScreenId::Form6 << QByteArray("Image3") << QStringLiteral("escena de película: magos adultos en un patio de piedra")
            << QStringLiteral("tecla 2");
        QTest::newRow("cover") << ScreenId::Form3 << QByteArray("Image1") << QStringLiteral("portada de Beedle el Bardo")
                               << QString();
        QTest::newRow("wrapped caption") << ScreenId::Form3 << QByteArray("Command3")
                                         << QStringLiteral("Animales Fantasticos y donde encontrarlos")
                                         << QStringLiteral("tecla 3");
        QTest::newRow("button after a gap") << ScreenId::Form4 << QByteArray("Command3") << QStringLiteral("Luna Lovegood")
                                            << QStringLiteral("tecla 2");
        QTest::newRow("accented label") << ScreenId::Form1 << QByteArray("Label1")
                                        << QStringLiteral("Un juego de Lucía Ferrer y Tomás Aguirre") << QString();
    }

    void namesSpoken()
    {
        QFETCH(ScreenId, screen);
        QFETCH(QByteArray, control);
        QFETCH(QString, name);
        QFETCH(QString, key);

        testing::Quiz quiz;
        QAccessibleInterface *iface = accessible(quiz.screen(screen), control);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(iface->text(QAccessible::Description), key);
    }

    // A caption too wide for its button is drawn on several lines and still read whole.
    void wrappedCaptionIsReadWhole()
    {
        testing::Quiz quiz;
        auto &button = quiz.screen(ScreenId::Form3).control<ui::WrappingButton>("Command3");
        QVERIFY(button.lines().size() > 1);
        QCOMPARE(accessible(&button)->text(QAccessible::Name), button.caption());
    }

    // The button doubles '&' so that it shows; a screen reader must not hear it twice.
    void ampersandInCaptionIsReadOnce()
    {
        ui::WrappingButton button(QStringLiteral("Blanco & negro && gris"));
        QCOMPARE(accessible(&button)->text(QAccessible::Name), QStringLiteral("Blanco & negro && gris"));
    }

    void answeringDisablesEveryOption_data()
    {
        QTest::addColumn<ScreenId>("screen");
        QTest::addColumn<QByteArray>("chosen");
        QTest::newRow("buttons") << ScreenId::Form2 << QByteArray("Command4");
        QTest::newRow("pictures") << ScreenId::Form6 << QByteArray("Image3");
    }

    void answeringDisablesEveryOption()
    {
        QFETCH(ScreenId, screen);
        QFETCH(QByteArray, chosen);

        testing::Quiz quiz;
        app::Screen &shown = quiz.showAlone(screen);
        const ScreenTable table = tableOf(screen);
        play::click(shown, chosen);
        for (const char *option : table.options)
            QVERIFY2(disabled(accessible(shown, option)), option);
        QVERIFY(!disabled(accessible(shown, table.description.forward)));
    }

    // Pressing a picture through its action is its click: it answers once, then does nothing.
    void pressingAnOptionPicture_data()
    {
        QTest::addColumn<ScreenId>("screen");
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<bool>("right");
        QTest::newRow("Form6 right") << ScreenId::Form6 << QByteArray("Image1") << QByteArray("Image3") << true;
        QTest::newRow("Form6 wrong") << ScreenId::Form6 << QByteArray("Image3") << QByteArray("Image1") << false;
        QTest::newRow("Form8 right") << ScreenId::Form8 << QByteArray("Image2") << QByteArray("Image1") << true;
        QTest::newRow("Form8 wrong") << ScreenId::Form8 << QByteArray("Image1") << QByteArray("Image2") << false;
    }

    void pressingAnOptionPicture()
    {
        QFETCH(ScreenId, screen);
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(bool, right);

        testing::Quiz quiz;
        app::Screen &shown = quiz.showAlone(screen);
        screens::QuestionScreen &question = quiz.question(screen);

        pressAction(accessible(shown, first));
        QCOMPARE(question.rightCount(), right ? 1 : 0);
        QCOMPARE(question.wrongCount(), right ? 0 : 1);
        const QString verdict = right ? QStringLiteral("bien") : QStringLiteral("mal");
        QCOMPARE(shown.control<QLabel>("Label2").text(), verdict);
        QCOMPARE(notificationShowing(shown, "Label2"), verdict);

        for (const QByteArray &name : {first, second}) {
            QAccessibleInterface *iface = accessible(shown, name);
            QVERIFY(disabled(iface));
            pressAction(iface);
        }
        QCOMPARE(question.rightCount() + question.wrongCount(), 1);
        QCOMPARE(testing::visibleScreens(), QStringList{QString::fromLatin1(screens::nameOf(screen))});
    }

    void pressingTheArrowMovesOn()
    {
        testing::Quiz quiz;
        app::Screen &title = quiz.start();
        pressAction(accessible(title, "Image2"));
        QCOMPARE(testing::visibleScreens(), QStringList{QStringLiteral("Form2")});
        QVERIFY(!quiz.exitStatus);
    }

    void pressingTheStopSignEndsTheProgram()
    {
        testing::Quiz quiz;
        play::showAlone(quiz.registry, ScreenId::Form10);
        pressAction(accessible(quiz.screen(ScreenId::Form10), "Image2"));
        QCOMPARE(quiz.exitStatus, std::optional<int>(0));
        QVERIFY(testing::visibleScreens().isEmpty());
    }

    // Read after the caption as a window appears: what the screen asks, and on the screens where
    // no control takes the focus, how to go on or what to choose.
    void windowTellsWhatItAsks_data()
    {
        QTest::addColumn<ScreenId>("screen");
        QTest::addColumn<QString>("read");
        QTest::newRow("title") << ScreenId::Form1
                               << QStringLiteral("Un juego de Lucía Ferrer y Tomás Aguirre. ir a la siguiente pantalla, "
                                                 "tecla AvPág o Alt+Derecha");
        QTest::newRow("buttons") << ScreenId::Form2 << QStringLiteral("¿Cuál es el nombre completo del siguiente personaje?");
        QTest::newRow("film stills")
            << ScreenId::Form6
            << QStringLiteral("¿cuál de las siguientes imégenes pertenece a la película prisionero de azkaban? "
                              "escena de película: alumnos con túnica en un prado ante un castillo, tecla 1. "
                              "escena de película: magos adultos en un patio de piedra, tecla 2");
        QTest::newRow("typed") << ScreenId::Form7 << QStringLiteral("¿Cual es la profesion de los padres de Hermione?");
        QTest::newRow("spirits") << ScreenId::Form8
                                 << QStringLiteral("¿cuál es  el patronus de tobin? nutria luminosa, tecla 1. "
                                                   "ciervo luminoso, tecla 2");
        QTest::newRow("statistics") << ScreenId::Form10 << QString();
    }

    void windowTellsWhatItAsks()
    {
        QFETCH(ScreenId, screen);
        QFETCH(QString, read);

        testing::Quiz quiz;
        QCOMPARE(windowDescription(quiz.showAlone(screen)), read);
    }

    // A verdict comes into view as a notification, however it was given, and no greyed option
    // keeps the focus to be read instead. Showing a screen shows no empty verdict.
    void verdictIsReadOut_data()
    {
        QTest::addColumn<ScreenId>("screen");
        QTest::addColumn<QByteArray>("chosen");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("focused right button, key") << ScreenId::Form2 << QByteArray("Command2") << true << "bien";
        QTest::newRow("first button, click") << ScreenId::Form2 << QByteArray("Command1") << false << "mal";
        QTest::newRow("last button, key") << ScreenId::Form3 << QByteArray("Command3") << true << "mal";
        QTest::newRow("picture, key") << ScreenId::Form8 << QByteArray("Image2") << true << "bien";
        QTest::newRow("picture, click") << ScreenId::Form6 << QByteArray("Image3") << false << "mal";
    }

    void verdictIsReadOut()
    {
        QFETCH(ScreenId, screen);
        QFETCH(QByteArray, chosen);
        QFETCH(bool, byKey);
        QFETCH(QString, verdict);

        testing::Quiz quiz;
        app::Screen &shown = quiz.showAlone(screen);
        QCOMPARE(notificationShowing(shown, "Label2"), QString());
        if (byKey) {
            const auto options = screens::choiceQuestion(screen)->options;
            const auto number = std::ranges::find_if(options, [&](const char *o) { return chosen == o; }) - options.begin();
            QTest::keyClick(shown.windowHandle(), static_cast<Qt::Key>(Qt::Key_1 + number));
        } else {
            play::click(shown, chosen);
        }
        QCOMPARE(notificationShowing(shown, "Label2"), verdict);
        QCOMPARE(QApplication::focusWidget(), nullptr);
    }

    // Every typed reply's verdict is shown as news; the button keeps the focus for the next try.
    void everyTypedReplyIsReadOut()
    {
        testing::Quiz quiz;
        app::Screen &screen = quiz.showAlone(ScreenId::Form7);
        for (const auto &[reply, verdict] : {std::pair{"dentista", "mal"}, {"dentistas", "bien"}, {"", "mal"}}) {
            play::typeReply(screen, QString::fromLatin1(reply));
            QCOMPARE(notificationShowing(screen, "Label2"), QString::fromLatin1(verdict));
            // A window manager gives the focus back to the dialog's parent; none runs here.
            screen.activateWindow();
            QTRY_COMPARE(QApplication::focusWidget(), &screen.control("Command1"));
        }
    }

    // Each total is read with its word; the labels show the numbers alone.
    void totalsAreReadOutWithTheirWords()
    {
        testing::Quiz quiz;
        play::answer(quiz.showAlone(ScreenId::Form2), true);
        play::answer(quiz.showAlone(ScreenId::Form3), false);
        play::answer(quiz.showAlone(ScreenId::Form4), false);
        app::Screen &statistics = quiz.showAlone(ScreenId::Form10);
        QCOMPARE(notificationShowing(statistics, "Label3"), QString());
        QCOMPARE(notificationShowing(statistics, "Label4"), QString());
        play::click(statistics, "Command1");
        QCOMPARE(notificationShowing(statistics, "Label3"), QStringLiteral("correctas 1"));
        QCOMPARE(notificationShowing(statistics, "Label4"), QStringLiteral("incorrectas 2"));
        QCOMPARE(statistics.control<QLabel>("Label3").text(), QStringLiteral("1"));
        QCOMPARE(statistics.control<QLabel>("Label4").text(), QStringLiteral("2"));
    }

    // Asked where they are where no control has the focus, a player hears the window's
    // description: once answered, it ends with the verdict. Where a button keeps the focus, the
    // window's description is read only as it comes back from the reply dialog, and the verdict
    // is not read a second time there; on the statistics screen the focused button tells the
    // totals it showed.
    void askingAgainHearsTheNews()
    {
        testing::Quiz quiz;
        app::Screen &stills = quiz.showAlone(ScreenId::Form6);
        const QString question = windowDescription(stills);
        play::click(stills, "Image3");
        QCOMPARE(windowDescription(stills), question + QStringLiteral(". mal"));

        app::Screen &typed = quiz.showAlone(ScreenId::Form7);
        play::typeReply(typed, QStringLiteral("dentistas"));
        QCOMPARE(windowDescription(typed), QStringLiteral("¿Cual es la profesion de los padres de Hermione?"));

        app::Screen &statistics = quiz.showAlone(ScreenId::Form10);
        QAccessibleInterface *button = accessible(statistics, "Command1");
        QCOMPARE(button->text(QAccessible::Description), QString());
        play::click(statistics, "Command1");
        QCOMPARE(button->text(QAccessible::Description), QStringLiteral("correctas 1. incorrectas 1"));
        QCOMPARE(windowDescription(statistics), QString());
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
        QCOMPARE(testing::visibleScreens(), QStringList{QStringLiteral("Form1")});
    }
};

QUIZ_TEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
