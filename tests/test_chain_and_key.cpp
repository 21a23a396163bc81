// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's chain and the tests' answer key, screen by screen, read side by side: a slip in
// either is named where it is (screen, control, what each says), not left to show up as a wrong
// verdict somewhere in the other suites.
#include "tests/support.h"
#include "screens/tables.h"
#include "ui/catalogue.h"

#include <algorithm>
#include <optional>
#include <type_traits>
#include <variant>

namespace {

QString quoted(const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// What a total of the chain adds up, in the key's word for it; one this test has no word for is
// named as such, so that the comparison fails saying so.
QString countedName(screens::Counted counted)
{
    switch (counted) {
    case screens::Counted::RightAnswers:
        return QStringLiteral("right");
    case screens::Counted::WrongAnswers:
        return QStringLiteral("wrong");
    }
    return QStringLiteral("kind %1, which this test has no word for").arg(static_cast<int>(counted));
}

QString named(const char *name) { return name ? QString::fromUtf8(name) : QStringLiteral("none"); }

// Compares one screen's row of the chain with its entry in the key, gathering every
// disagreement as a line that starts with the screen's name.
class Comparison {
public:
    Comparison(const key::Screen &entry, const ui::ScreenDescription &screen) : m_entry(entry), m_screen(screen) {}

    QStringList problems;

    void say(const QString &line) { problems << m_entry.name + QStringLiteral(": ") + line; }

    // The chain names one control for a part the key names too: "the chain <does> Image4, the
    // key Image2".
    void sameName(const QString &does, const char *chain, const QString &key)
    {
        if (named(chain) != key)
            say(QStringLiteral("the chain %1 %2, the key %3").arg(does, named(chain), key));
    }

    // What the player reads on a control, or hears of a picture, as the key writes it.
    void sameText(const key::Control &control)
    {
        const ui::ControlRecord *record = ui::recordOf(m_screen.controls, control.name.toStdString());
        if (!record) {
            say(QStringLiteral("the key names %1, which the chain's table of the screen lacks").arg(control.name));
            return;
        }
        const QString shown = record->kind == ui::Kind::Picture ? QString::fromUtf8(ui::entry(record->picture).spokenName)
                                                                : ui::text(record->caption);
        if (shown != control.text)
            say(QStringLiteral("%1: the chain says %2, the key says %3").arg(control.name, quoted(shown), quoted(control.text)));
    }

    void sameWord(const QString &where, const QString &what, const char *chain, const QString &key)
    {
        if (ui::text(chain) != key)
            say(QStringLiteral("%1: the chain says %2 %3, the key says %4").arg(where, quoted(ui::text(chain)), what, quoted(key)));
    }

    void row(const screens::Title &) {}

    void question(const screens::Verdict &verdict)
    {
        sameText(m_entry.question);
        sameName(QStringLiteral("says its verdict in"), verdict.label, m_entry.verdict);
        sameWord(m_entry.verdict, QStringLiteral("of a right answer"), verdict.right, key::verdictWord(true));
        sameWord(m_entry.verdict, QStringLiteral("of a wrong answer"), verdict.wrong, key::verdictWord(false));
    }

    void row(const screens::ChoiceQuestion &choice)
    {
        question(choice.verdict);
        QStringList chainOptions;
        for (const char *option : choice.options)
            chainOptions << named(option);
        QStringList keyOptions;
        QStringList keyRight;
        for (const key::Control &option : m_entry.options) {
            keyOptions << option.name;
            if (option.right)
                keyRight << option.name;
        }
        if (chainOptions != keyOptions)
            say(QStringLiteral("the chain's options, in the order of their keys, are %1, the key's %2")
                    .arg(chainOptions.join(QLatin1Char(' ')), keyOptions.join(QLatin1Char(' '))));
        const QString chainRight = named(screens::rightOption(choice));
        const QString right = keyRight.isEmpty() ? QStringLiteral("none") : keyRight.join(QStringLiteral(" and "));
        if (chainRight != right)
            say(QStringLiteral("the chain marks %1 right, the key marks %2").arg(chainRight, right));
        for (const key::Control &option : m_entry.options)
            sameText(option);
    }

    void row(const screens::TypedQuestion &typed)
    {
        question(typed.verdict);
        sameName(QStringLiteral("opens the reply dialog by"), typed.replyButton, m_entry.replyButton.name);
        sameText(m_entry.replyButton);
        sameWord(QStringLiteral("the reply dialog"), QStringLiteral("in its title"), typed.dialogTitle, m_entry.dialogTitle);
        sameWord(QStringLiteral("the reply dialog"), QStringLiteral("as its prompt"), typed.prompt, m_entry.dialogPrompt);
        if (ui::text(typed.expected) != m_entry.rightReply)
            say(QStringLiteral("the chain takes %1 for the right reply, the key %2")
                    .arg(quoted(ui::text(typed.expected)), quoted(m_entry.rightReply)));
        for (const QString &wrong : m_entry.wrongReplies)
            if (wrong == ui::text(typed.expected))
                say(QStringLiteral("the key's wrong reply %1 is the chain's right one").arg(quoted(wrong)));
    }

    void total(const screens::Total &chain, const key::Total &total)
    {
        const QString what = QStringLiteral("total of %1 answers").arg(quoted(total.counts));
        sameName(QStringLiteral("shows the %1 in").arg(what), chain.number, total.name);
        const ui::ControlRecord *word = ui::recordOf(m_screen.controls, chain.word);
        if (word && ui::text(word->caption) != total.word)
            say(QStringLiteral("%1: the chain says %2 beside the %3, the key says %4")
                    .arg(named(chain.word), quoted(ui::text(word->caption)), what, quoted(total.word)));
    }

    void row(const screens::Statistics &statistics)
    {
        sameName(QStringLiteral("shows the totals by"), statistics.totalsButton, m_entry.totalsButton.name);
        sameText(m_entry.totalsButton);
        // The chain's totals in the order it shows and reads them, each by the verdict it counts.
        using ChainTotal = std::pair<QString, const screens::Total *>;
        QList<ChainTotal> chainTotals;
        for (const screens::Total &each : statistics.totals)
            chainTotals.append({countedName(each.counts), &each});
        QStringList chainCounts;
        QStringList keyCounts;
        for (const key::Total &each : m_entry.totals) {
            keyCounts << quoted(each.counts);
            const auto chain = std::ranges::find(chainTotals, each.counts, &ChainTotal::first);
            if (chain != chainTotals.end())
                total(*chain->second, each);
            else
                say(QStringLiteral("the key's total %1 (%2) counts %3 answers, of which the chain shows no total")
                        .arg(each.name, quoted(each.word), quoted(each.counts)));
        }
        for (const auto &[counts, chain] : chainTotals) {
            chainCounts << quoted(counts);
            if (!keyCounts.contains(quoted(counts)))
                say(QStringLiteral("the chain shows the total of %1 answers in %2, which the key's totals lack")
                        .arg(quoted(counts), named(chain->number)));
        }
        if (chainCounts != keyCounts)
            say(QStringLiteral("the chain's totals count, in the order they are shown, %1 answers; the key's %2")
                    .arg(chainCounts.join(QStringLiteral(", ")),
                         keyCounts.isEmpty() ? QStringLiteral("none") : keyCounts.join(QStringLiteral(", "))));
    }

private:
    const key::Screen &m_entry;
    const ui::ScreenDescription &m_screen;
};

} // namespace

class TestChainAndKey : public QObject {
    Q_OBJECT
private slots:
    void eachScreenSaysWhatItsEntrySays_data() { key::addScreenRows(); }

    // Which option is right, what each control says, where the verdict goes and in which words,
    // the typed question's replies and dialog, the totals: each disagreement on a line of its own.
    void eachScreenSaysWhatItsEntrySays()
    {
        QFETCH(QString, screen);
        const key::Screen &entry = key::named(screen);
        const std::optional<app::ScreenId> id = screens::screenNamed(screen.toStdString());
        if (!id)
            QFAIL(qPrintable(entry.where() + QStringLiteral(": the chain (screens/tables.cpp) has no screen of this name")));
        const screens::ScreenKind &row = screens::kindOf(*id);
        const QString kind = QString::fromLatin1(testing::kindName(row));
        if (kind != entry.kind)
            QFAIL(qPrintable(QStringLiteral("%1: the chain makes it a %2 screen, the key a %3 one").arg(screen, kind, entry.kind)));

        Comparison comparison(entry, screens::description(*id));
        comparison.sameName(QStringLiteral("moves on by"), screens::description(*id).forward, entry.forward.name);
        comparison.sameText(entry.forward);
        std::visit([&comparison](const auto &each) { comparison.row(each); }, row);
        QVERIFY2(comparison.problems.isEmpty(), qPrintable(comparison.problems.join(QLatin1Char('\n'))));
    }
};

QUIZ_TEST_MAIN(TestChainAndKey)
#include "test_chain_and_key.moc"
