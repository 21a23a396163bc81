// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/answerkey.h"

#include "screens/tables.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest/QTest>

#include <algorithm>
#include <stdexcept>

namespace key {
namespace {

// Turns the JSON answer key into the screens that tests walk, and finds them by role, name,
// registry slot or place. wholeKey() parses the file at its first use, load() builds the entries
// from it, and screens() keeps that one list until the process ends, so references from first(),
// named(), after() and at() point into it. every() checks the entries of a role before handing
// them out. A file that cannot be read or parsed ends the process through qFatal(), while a
// missing role or right option throws Missing.
QRect boxOf(const QJsonValue &value)
{
    const QJsonArray box = value.toArray();
    return {box.at(0).toInt(), box.at(1).toInt(), box.at(2).toInt(), box.at(3).toInt()};
}

QStringList stringsOf(const QJsonValue &value)
{
    QStringList strings;
    for (const QJsonValue &each : value.toArray())
        strings << each.toString();
    return strings;
}

// An absent field arrives as an empty object and gives a Control with no name, keys or box. load()
// relies on this, as it reads the same fields for each kind of screen.
Control controlOf(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    QStringList keys = stringsOf(object.value(QLatin1String("keys")));
    // "key" goes in front unless "keys" lists it already: "1" with ["KP_1"] gives ["1", "KP_1"].
    // The first of the list becomes Control::key, an empty string when there are no keys at all.
    if (const QString key = object.value(QLatin1String("key")).toString(); !key.isEmpty() && !keys.contains(key))
        keys.prepend(key);
    return {object.value(QLatin1String("control")).toString(), keys.value(0), keys,
            object.value(QLatin1String("text")).toString(), boxOf(object.value(QLatin1String("box"))),
            object.value(QLatin1String("right")).toBool(), object.value(QLatin1String("picture")).toBool()};
}

Total totalOf(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    return {object.value(QLatin1String("control")).toString(), object.value(QLatin1String("word")).toString(),
            object.value(QLatin1String("counts")).toString()};
}


const QJsonObject &wholeKey()
{
    // Parsed at the first call and then kept, so the reference stays good. A file whose top level
    // is an array gives an empty object, which load() reports as listing no screens.
    static const QJsonObject whole = [] {
        QFile file(QStringLiteral(QUIZ_ANSWER_KEY));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read the answer key %s", QUIZ_ANSWER_KEY);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        if (document.isNull())
            qFatal("the answer key %s is not JSON: %s", QUIZ_ANSWER_KEY, qPrintable(error.errorString()));
        return document.object();
    }();
    return whole;
}

// Must not reach screens(), directly or through Screen::where(): that list is still being
// initialised while this runs.
QList<Screen> load()
{
    QList<Screen> screens;
    for (const QJsonValue &value : wholeKey().value(QLatin1String("screens")).toArray()) {
        const QJsonObject entry = value.toObject();
        Screen screen;
        screen.name = entry.value(QLatin1String("name")).toString();
        screen.kind = entry.value(QLatin1String("kind")).toString();
        const QJsonArray client = entry.value(QLatin1String("client")).toArray();
        screen.client = QSize(client.at(0).toInt(), client.at(1).toInt());
        screen.arrival = stringsOf(entry.value(QLatin1String("arrival")));
        screen.forward = controlOf(entry.value(QLatin1String("forward")));
        screen.question = controlOf(entry.value(QLatin1String("question")));
        screen.verdict = entry.value(QLatin1String("verdict")).toString();
        for (const QJsonValue &option : entry.value(QLatin1String("options")).toArray())
            screen.options << controlOf(option);
        screen.replyButton = controlOf(entry.value(QLatin1String("replyButton")));
        const QJsonObject dialog = entry.value(QLatin1String("dialog")).toObject();
        screen.dialogTitle = dialog.value(QLatin1String("title")).toString();
        screen.dialogPrompt = dialog.value(QLatin1String("prompt")).toString();
        screen.rightReply = entry.value(QLatin1String("rightReply")).toString();
        screen.wrongReplies = stringsOf(entry.value(QLatin1String("wrongReplies")));
        screen.totalsButton = controlOf(entry.value(QLatin1String("totalsButton")));
        for (const QJsonValue &total : entry.value(QLatin1String("totals")).toArray())
            screen.totals << totalOf(total);
        screens << screen;
    }
    if (screens.isEmpty())
        qFatal("the answer key %s lists no screens", QUIZ_ANSWER_KEY);
    return screens;
}

} // namespace

// The reference points into this Screen's own options, so the Screen must outlive it. If several
// are marked right, the first one wins.
const Control &Screen::rightOption() const
{
    for (const Control &option : options)
        if (option.right)
            return option;
    throw Missing(where().toStdString() + ": the answer key marks none of its options right (\"right\": true)");
}

QList<Control> Screen::wrongOptions() const
{
    QList<Control> wrong;
    for (const Control &option : options)
        if (!option.right)
            wrong << option;
    return wrong;
}

app::ScreenId Screen::id() const
{
    // Before :: the name screens means the program's namespace, not the function key::screens(),
    // because lookup there passes over functions.
    const std::optional<app::ScreenId> id = screens::screenNamed(name.toStdString());
    if (!id)
        throw std::runtime_error(where().toStdString()
                                 + ": the program's chain (screens/tables.cpp) has no screen of this name; "
                                   "the answer key and the chain must list the same screens");
    return *id;
}

QString Screen::where() const
{
    // Screens compare by name, so a copy finds its entry too. One that is not in the list shows as
    // entry 0 (-1 + 1).
    return QStringLiteral("%1 (answer key entry %2)").arg(name).arg(screens().indexOf(*this) + 1);
}

const QList<Screen> &screens()
{
    static const QList<Screen> all = load();
    return all;
}

// Moves nextBox into this screen's coordinates, then intersects. With clients of 400x300 and
// 300x200 the origin is (50, 50), so a next box at (10, 10) sized 80x20 lands at (60, 60). If box
// covers it whole, the result is (61, 61) sized 78x18. An overlap two pixels wide or high has
// nothing left after the trim and gives an empty QRect.
QRect overNext(const Screen &screen, const QRect &box, const QRect &nextBox)
{
    const Screen &next = after(screen);
    const QPoint origin((screen.client.width() - next.client.width()) / 2,
                        (screen.client.height() - next.client.height()) / 2);
    const QRect inner = (box & nextBox.translated(origin)).adjusted(1, 1, -1, -1);
    return inner.isValid() ? inner : QRect();
}

QString verdictWord(bool right)
{
    const QString word = wholeKey()
                             .value(QLatin1String("verdicts"))
                             .toObject()
                             .value(QLatin1String(right ? "right" : "wrong"))
                             .toString();
    // A missing word reads as an empty string, so this catches an absent entry as well as a blank
    // one.
    if (word.isEmpty())
        qFatal("the answer key %s has no verdicts.%s", QUIZ_ANSWER_KEY, right ? "right" : "wrong");
    return word;
}

const Screen &title() { return first(Role::Title); }

const Screen &statistics() { return first(Role::Statistics); }

QString roleName(Role role)
{
    // Without a default label the compiler can warn when a new Role has no name here. Such a role
    // needs a case in plays() too, which otherwise answers false and makes every() throw.
    switch (role) {
    case Role::Title:
        return QStringLiteral("the title screen (the first, of kind title)");
    case Role::Statistics:
        return QStringLiteral("the statistics screen (the last, of kind statistics)");
    case Role::Question:
        return QStringLiteral("a question (kind choice or typed)");
    case Role::QuestionWithOptions:
        return QStringLiteral("a question with options (kind choice)");
    case Role::QuestionWithButtons:
        return QStringLiteral("a question whose options are buttons");
    case Role::PictureQuestion:
        return QStringLiteral("a picture question (options marked \"picture\")");
    case Role::TypedQuestion:
        return QStringLiteral("the typed question (kind typed)");
    }
    return {};
}

namespace {

// Title and Statistics need both the kind and the place: a title entry in second position plays no
// role. A question can play several, such as Question, QuestionWithOptions and QuestionWithButtons
// at once.
bool plays(const Screen &screen, Role role)
{
    const auto pictures = [&screen] {
        return std::ranges::count_if(screen.options, [](const Control &option) { return option.picture; });
    };
    switch (role) {
    case Role::Title:
        return screen.kind == QLatin1String("title") && screen == screens().front();
    case Role::Statistics:
        return screen.kind == QLatin1String("statistics") && screen == screens().back();
    case Role::Question:
        return screen.isQuestion();
    case Role::QuestionWithOptions:
        return screen.isChoice();
    // Button and picture questions are all or nothing: with two pictures among four options a
    // screen plays neither role. With no options it plays both, and every() then throws for it.
    case Role::QuestionWithButtons:
        return screen.isChoice() && pictures() == 0;
    case Role::PictureQuestion:
        return screen.isChoice() && pictures() == screen.options.size();
    case Role::TypedQuestion:
        return screen.isTyped();
    }
    return false;
}

} // namespace

QList<Screen> every(Role role)
{
    QList<Screen> found;
    for (const Screen &screen : screens())
        if (plays(screen, role)) {
            // Checked before rightOption(), so an empty list gets its own message instead of the
            // one about no right answer.
            if (screen.isChoice() && screen.options.isEmpty())
                throw Missing(screen.where().toStdString() + ": a question with options lists none in the answer key");
            if (screen.isChoice())
                screen.rightOption(); // throws if none is marked
            // A test walks the totals: with none listed it would check nothing.
            if (screen.kind == QLatin1String("statistics") && screen.totals.isEmpty())
                throw Missing(screen.where().toStdString() + ": the statistics screen lists no totals in the answer key");
            found << screen;
        }
    if (found.isEmpty())
        throw Missing(QStringLiteral("the answer key (tests/answer-key.json) has no screen for %1, which this test "
                                      "needs: give the test another role, or the game such a screen")
                           .arg(roleName(role))
                           .toStdString());
    return found;
}

const Screen &first(Role role)
{
    // every() returns a temporary list, so its front is copied and then looked up again by name to
    // return a reference into the lasting list. As every() checks the whole role, a faulty later
    // screen makes this throw as well.
    const Screen found = every(role).front();
    return named(found.name);
}

const Screen &after(const Screen &screen)
{
    // A screen that is not in the list gives -1 and throws just as the last one does.
    const qsizetype at = screens().indexOf(screen);
    if (at < 0 || at + 1 >= screens().size())
        throw Missing(screen.where().toStdString() + ": no screen comes after it, which this test needs");
    return screens().at(at + 1);
}

QList<Screen> questions() { return every(Role::Question); }

const Screen &named(const QString &name)
{
    for (const Screen &screen : screens())
        if (screen.name == name)
            return screen;
    qFatal("the answer key has no screen %s", qPrintable(name));
}

const Screen &at(app::ScreenId id) { return named(QString::fromLatin1(screens::nameOf(id))); }

void addScreenRows()
{
    QTest::addColumn<QString>("screen");
    for (const Screen &screen : screens())
        QTest::newRow(qPrintable(screen.name)) << screen.name;
}

void addQuestionRows() { addRows(Role::Question); }

void addRows(Role role)
{
    QTest::addColumn<QString>("screen");
    // every() finishes its checks before the first row is added, so a fault leaves no partial
    // table. QFAIL records the failure and returns from this function only. Rows carry just the
    // name, which a test can pass to named().
    try {
        for (const Screen &screen : every(role))
            QTest::newRow(qPrintable(screen.name)) << screen.name;
    } catch (const Missing &missing) {
        QFAIL(missing.what());
    }
}

QKeyCombination keyPress(const QString &name)
{
    Qt::KeyboardModifiers modifiers;
    // Prefixes are taken off in this order, so "alt+KP_2" becomes Alt and Keypad with the key 2,
    // while "KP_alt+2" is not understood.
    QString key = name;
    if (key.startsWith(QLatin1String("alt+"))) {
        modifiers |= Qt::AltModifier;
        key.remove(0, 4);
    }
    if (key.startsWith(QLatin1String("KP_"))) {
        modifiers |= Qt::KeypadModifier;
        key.remove(0, 3);
    }
    // Qt::Key_0 to Qt::Key_9 are consecutive, so the digit's value is the offset: "2" gives
    // Qt::Key_2.
    if (key.size() == 1 && key.at(0).isDigit())
        return QKeyCombination(modifiers, static_cast<Qt::Key>(Qt::Key_0 + key.at(0).digitValue()));
    static const QList<std::pair<QString, Qt::Key>> named{{QStringLiteral("space"), Qt::Key_Space},
                                                          {QStringLiteral("Return"), Qt::Key_Return},
                                                          {QStringLiteral("Page_Down"), Qt::Key_PageDown},
                                                          {QStringLiteral("Right"), Qt::Key_Right}};
    // Matching is exact, case included. The list hides the function named() inside this method.
    for (const auto &[each, code] : named)
        if (each == key)
            return QKeyCombination(modifiers, code);
    qFatal("the answer key names a key the tests do not know: %s", qPrintable(name));
}

} // namespace key
