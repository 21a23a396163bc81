// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Ten screens", "ocho preguntas" and the like, wherever the README, the manual pages, the
// metainfo, the package description and the notes say how many of something the chain of
// screens makes: each count said in words must be the chain's, so adding or removing a screen
// fails here, naming every line to change.

#include "screens/tables.h"
#include "tools/shots.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <map>
#include <set>

namespace {

// What the chain makes, the one place the words are checked against.
struct ChainCounts {
    int screens;
    int questions;
    std::set<int> picturesPerPictureQuestion; // one value where every such question has as many
    int referencePictures;                    // what render-screens draws at 1
};

ChainCounts countChain()
{
    ChainCounts counts{static_cast<int>(screens::chain().size()),
                       static_cast<int>(screens::questionScreens().size()), {}, 0};
    for (const app::ScreenId id : screens::questionScreens()) {
        const screens::ChoiceQuestion *question = screens::choiceQuestion(id);
        if (!question)
            continue;
        const auto pictures = std::ranges::count_if(question->options, [question](const char *option) {
            return ui::recordOf(question->screen.controls, option)->kind == ui::Kind::Picture;
        });
        if (pictures > 0)
            counts.picturesPerPictureQuestion.insert(static_cast<int>(pictures));
    }
    counts.referencePictures = static_cast<int>(shots::renderAll(shots::Coverage::EveryState).size());
    return counts;
}

// Where the words are: every file that tells a player, a packager or a developer about the game.
const char *const kWordedFiles[]{"README.md", "assets/README.md", "docs/*.md", "dist/man/*.6",
                                 "dist/*.metainfo.xml", "dist/*.desktop.in", "dist/packaging.cmake"};

enum class Counted { Screens, Questions, MovesThroughTheChain, PicturesToChooseFrom, ReferencePictures };

// How each count is said; the number is the first group that matched. A number is a word
// (English or Spanish) or digits.
struct Wording {
    Counted counted;
    const char *pattern;
};
const Wording kWordings[]{
    {Counted::Screens, R"(\b(N)(?:\s+fixed)?\s+screens\b|\ball\s+(N)\s+(?:screens|shown)\b|\b(N)\s+pantallas\b)"},
    {Counted::Questions, R"(\b(N)\s+(?:questions|preguntas)\b)"},
    {Counted::MovesThroughTheChain, R"(\b(N)\s+moves\s+from\b)"},
    {Counted::PicturesToChooseFrom, R"(\bone\s+of\s+(N)\s+pictures\b|\buna\s+de\s+(N)\s+imágenes\b)"},
    {Counted::ReferencePictures, R"((?<!of\s)\b(N)\s+pictures\b)"},
};

// Counts of something else that read like the chain's: file, the words, and what they count.
struct NotTheChain {
    const char *file;
    const char *words;
};
const NotTheChain kNotTheChain[]{
    // The screens on which the screen-reader test checks the title, a choice of that test's.
    {"docs/accessibility.md", "the title on five screens"},
};

const std::map<QString, int> &numberWords()
{
    static const std::map<QString, int> words = [] {
        std::map<QString, int> result;
        const char *const english[]{"zero",   "one",    "two",     "three",   "four",     "five",    "six",
                                    "seven",  "eight",  "nine",    "ten",     "eleven",   "twelve",  "thirteen",
                                    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};
        const char *const spanish[]{"cero",    "una",       "dos",        "tres",       "cuatro",     "cinco",  "seis",
                                    "siete",   "ocho",      "nueve",      "diez",       "once",       "doce",   "trece",
                                    "catorce", "quince",    "dieciséis",  "diecisiete", "dieciocho", "diecinueve",
                                    "veinte"};
        for (int n = 0; n <= 20; ++n) {
            result[QString::fromUtf8(english[n])] = n;
            result[QString::fromUtf8(spanish[n])] = n;
        }
        result[QStringLiteral("uno")] = 1;
        result[QStringLiteral("un")] = 1;
        return result;
    }();
    return words;
}

QString numberPattern()
{
    QStringList words;
    for (const auto &[word, value] : numberWords())
        words << QRegularExpression::escape(word);
    // Longest first, so "diecisiete" is not read as "dieci..." nor "seventeen" as "seven".
    std::sort(words.begin(), words.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    return QStringLiteral("\\d+|") + words.join(QLatin1Char('|'));
}

int valueOf(const QString &number)
{
    bool digits = false;
    const int value = number.toInt(&digits);
    return digits ? value : numberWords().at(number.toLower());
}

struct Found {
    int line;
    QString words;
    Counted counted;
    int said;
};

std::vector<Found> countsIn(const QString &relativePath)
{
    QFile file(QStringLiteral(QUIZARRIA_SOURCE_DIR "/") + relativePath);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    std::vector<Found> found;
    for (const Wording &wording : kWordings) {
        const QRegularExpression pattern(QString::fromUtf8(wording.pattern).replace(QStringLiteral("(N)"),
                                                                                 QStringLiteral("(%1)").arg(numberPattern())),
                                         QRegularExpression::CaseInsensitiveOption);
        Q_ASSERT(pattern.isValid());
        for (qsizetype n = 0; n < lines.size(); ++n) {
            for (const QRegularExpressionMatch &match : pattern.globalMatch(lines[n])) {
                const auto excused = std::any_of(std::begin(kNotTheChain), std::end(kNotTheChain), [&](const NotTheChain &other) {
                    return relativePath == QLatin1String(other.file) && lines[n].contains(QLatin1String(other.words));
                });
                if (excused)
                    continue;
                QString number;
                for (int group = 1; group <= pattern.captureCount() && number.isEmpty(); ++group)
                    number = match.captured(group);
                found.push_back({static_cast<int>(n) + 1, match.captured(0), wording.counted, valueOf(number)});
            }
        }
    }
    return found;
}

QStringList wordedFiles()
{
    QStringList files;
    const QDir source(QStringLiteral(QUIZARRIA_SOURCE_DIR));
    for (const char *glob : kWordedFiles) {
        const QString path = QString::fromUtf8(glob);
        const QString folder = path.section(QLatin1Char('/'), 0, -2);
        const QString name = path.section(QLatin1Char('/'), -1);
        for (const QString &file : QDir(source.filePath(folder)).entryList({name}, QDir::Files, QDir::Name))
            files << (folder.isEmpty() ? file : folder + QLatin1Char('/') + file);
    }
    return files;
}

} // namespace

class CountsInWords : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        shots::quietOffscreenPlatform();
        m_chain = countChain();
    }

    void saysWhatTheChainMakes_data()
    {
        QTest::addColumn<QString>("file");
        for (const QString &file : wordedFiles())
            QTest::newRow(qPrintable(file)) << file;
    }

    void saysWhatTheChainMakes()
    {
        QFETCH(QString, file);
        QStringList wrong;
        for (const Found &count : countsIn(file)) {
            std::set<int> chainSays;
            QString what;
            switch (count.counted) {
            case Counted::Screens:
                chainSays = {m_chain.screens};
                what = QStringLiteral("screens (screens::kChain)");
                break;
            case Counted::Questions:
                chainSays = {m_chain.questions};
                what = QStringLiteral("questions (screens::questionScreens())");
                break;
            case Counted::MovesThroughTheChain:
                chainSays = {m_chain.screens - 1};
                what = QStringLiteral("moves from the first screen to the last");
                break;
            case Counted::PicturesToChooseFrom:
                chainSays = m_chain.picturesPerPictureQuestion;
                what = QStringLiteral("pictures on every question answered by a picture");
                break;
            case Counted::ReferencePictures:
                chainSays = {m_chain.referencePictures};
                what = QStringLiteral("reference pictures at 1 (shots::renderAll)");
                break;
            }
            if (chainSays.size() != 1 || *chainSays.begin() != count.said) {
                QStringList numbers;
                for (const int n : chainSays)
                    numbers << QString::number(n);
                wrong << QStringLiteral("%1:%2: \"%3\" says %4, the chain makes %5 %6")
                             .arg(file)
                             .arg(count.line)
                             .arg(count.words)
                             .arg(count.said)
                             .arg(numbers.isEmpty() ? QStringLiteral("no") : numbers.join(QStringLiteral(" or ")), what);
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("\n") + wrong.join(QLatin1Char('\n'))));
    }

    // Every wording above still finds its count somewhere, and the files a newcomer reads first
    // still say how many screens and questions there are: a wording that finds nothing checks nothing.
    void everyWordingFindsItsCount()
    {
        std::map<QString, std::set<Counted>> said;
        for (const QString &file : wordedFiles())
            for (const Found &count : countsIn(file))
                said[file].insert(count.counted);
        std::set<Counted> anywhere;
        for (const auto &[file, counted] : said)
            anywhere.insert(counted.begin(), counted.end());
        for (const Wording &wording : kWordings)
            QVERIFY2(anywhere.count(wording.counted), wording.pattern);
        for (const char *file : {"README.md", "dist/man/quizarria.en.6", "dist/man/quizarria.es.6"}) {
            QVERIFY2(said[QString::fromUtf8(file)].count(Counted::Screens), file);
            QVERIFY2(said[QString::fromUtf8(file)].count(Counted::Questions), file);
        }
        QVERIFY(said[QStringLiteral("dist/org.quizarria.Quizarria.metainfo.xml")].count(Counted::Questions));
    }

private:
    ChainCounts m_chain{};
};

QTEST_MAIN(CountsInWords)
#include "test_counts_in_words.moc"
