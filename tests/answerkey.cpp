// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/answerkey.h"

#include "screens/tables.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest/QTest>

#include <stdexcept>

namespace key {
namespace {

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

Control controlOf(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    QStringList keys = stringsOf(object.value(QLatin1String("keys")));
    if (const QString key = object.value(QLatin1String("key")).toString(); !key.isEmpty() && !keys.contains(key))
        keys.prepend(key);
    return {object.value(QLatin1String("control")).toString(), keys.value(0), keys,
            object.value(QLatin1String("text")).toString(), boxOf(object.value(QLatin1String("box"))),
            object.value(QLatin1String("right")).toBool()};
}

Total totalOf(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    return {object.value(QLatin1String("control")).toString(), object.value(QLatin1String("word")).toString()};
}


QList<Screen> load()
{
    QFile file(QStringLiteral(QUIZ_ANSWER_KEY));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the answer key %s", QUIZ_ANSWER_KEY);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (document.isNull())
        qFatal("the answer key %s is not JSON: %s", QUIZ_ANSWER_KEY, qPrintable(error.errorString()));
    QList<Screen> screens;
    for (const QJsonValue &value : document.object().value(QLatin1String("screens")).toArray()) {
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
        screen.rightTotal = totalOf(entry.value(QLatin1String("rightTotal")));
        screen.wrongTotal = totalOf(entry.value(QLatin1String("wrongTotal")));
        screens << screen;
    }
    if (screens.isEmpty())
        qFatal("the answer key %s lists no screens", QUIZ_ANSWER_KEY);
    return screens;
}

} // namespace

const Control &Screen::rightOption() const
{
    for (const Control &option : options)
        if (option.right)
            return option;
    qFatal("the answer key marks no right option on %s", qPrintable(name));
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
    const std::optional<app::ScreenId> id = screens::screenNamed(name.toStdString());
    if (!id)
        throw std::runtime_error(where().toStdString()
                                 + ": the program's chain (screens/tables.cpp) has no screen of this name; "
                                   "the answer key and the chain must list the same screens");
    return *id;
}

QString Screen::where() const
{
    return QStringLiteral("%1 (answer key entry %2)").arg(name).arg(screens().indexOf(*this) + 1);
}

const QList<Screen> &screens()
{
    static const QList<Screen> all = load();
    return all;
}

const Screen &title() { return screens().front(); }

const Screen &statistics() { return screens().back(); }

QList<Screen> questions()
{
    QList<Screen> found;
    for (const Screen &screen : screens())
        if (screen.isQuestion())
            found << screen;
    return found;
}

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

void addQuestionRows()
{
    QTest::addColumn<QString>("screen");
    for (const Screen &screen : questions())
        QTest::newRow(qPrintable(screen.name)) << screen.name;
}

QKeyCombination keyPress(const QString &name)
{
    Qt::KeyboardModifiers modifiers;
    QString key = name;
    if (key.startsWith(QLatin1String("alt+"))) {
        modifiers |= Qt::AltModifier;
        key.remove(0, 4);
    }
    if (key.startsWith(QLatin1String("KP_"))) {
        modifiers |= Qt::KeypadModifier;
        key.remove(0, 3);
    }
    if (key.size() == 1 && key.at(0).isDigit())
        return QKeyCombination(modifiers, static_cast<Qt::Key>(Qt::Key_0 + key.at(0).digitValue()));
    static const QList<std::pair<QString, Qt::Key>> named{{QStringLiteral("space"), Qt::Key_Space},
                                                          {QStringLiteral("Return"), Qt::Key_Return},
                                                          {QStringLiteral("Page_Down"), Qt::Key_PageDown},
                                                          {QStringLiteral("Right"), Qt::Key_Right}};
    for (const auto &[each, code] : named)
        if (each == key)
            return QKeyCombination(modifiers, code);
    qFatal("the answer key names a key the tests do not know: %s", qPrintable(name));
}

} // namespace key
