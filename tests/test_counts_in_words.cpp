// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Ten screens", "ocho preguntas" and the like, wherever the README, the manual pages, the
// metainfo, the package description and the notes say how many of something the chain of
// screens makes: each count said in words must be the chain's, so adding or removing a screen
// fails here, naming every line to change. Likewise the other facts a player or a packager reads
// in words that have their home in the program: which key chooses which picture, which kinds of
// question there are and how many of each, the verdict words (the chain) and each picture's size
// (the catalogue).

#include "screens/tables.h"
#include "tools/shots.h"
#include "ui/catalogue.h"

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

// A wording's pattern with (N) as any number, case aside.
QRegularExpression wordingPattern(const char *pattern)
{
    const QRegularExpression compiled(QString::fromUtf8(pattern).replace(QStringLiteral("(N)"),
                                                                      QStringLiteral("(%1)").arg(numberPattern())),
                                      QRegularExpression::CaseInsensitiveOption);
    Q_ASSERT(compiled.isValid());
    return compiled;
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
        const QRegularExpression pattern = wordingPattern(wording.pattern);
        for (qsizetype n = 0; n < lines.size(); ++n) {
            for (const QRegularExpressionMatch &match : pattern.globalMatch(lines[n])) {
                QString number;
                for (int group = 1; group <= pattern.captureCount() && number.isEmpty(); ++group)
                    number = match.captured(group);
                found.push_back({static_cast<int>(n) + 1, match.captured(0), wording.counted, valueOf(number)});
            }
        }
    }
    return found;
}

QStringList linesOf(const QString &relativePath)
{
    QFile file(QStringLiteral(QUIZARRIA_SOURCE_DIR "/") + relativePath);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

// How the README and the manual pages call each picture question, known by a picture it shows,
// and how they say on which side a picture lies.
struct PictureQuestionWords {
    ui::Picture shows;
    const char *english;
    const char *spanish;
};
const PictureQuestionWords kPictureQuestions[]{
    {ui::Picture::FilmStillA, "film-still", "escenas de película"},
    {ui::Picture::OtterSpirit, "spirit", "espíritu"},
};
struct SideWords {
    const char *file;
    bool spanish;
};
const SideWords kKeysOfPicturesSaid[]{
    {"README.md", false}, {"dist/man/quizarria.en.6", false}, {"dist/man/quizarria.es.6", true}};

// On which side of the others the picture that key 1 chooses lies: its one home is the chain.
QString sideOfKeyOne(const screens::ChoiceQuestion &question, bool spanish)
{
    const auto leftOf = [&question](const char *option) { return ui::recordOf(question.screen.controls, option)->box.left; };
    const int first = leftOf(question.options.front());
    const bool rightmost = std::ranges::all_of(question.options.subspan(1), [&](const char *other) { return leftOf(other) < first; });
    if (spanish)
        return rightmost ? QStringLiteral("derecha") : QStringLiteral("izquierda");
    return rightmost ? QStringLiteral("right-hand") : QStringLiteral("left-hand");
}

// How a sentence names a kind of question with "the": "the typed question" says the chain has
// one, "the typed questions" more than one. A question with N buttons is named by its number.
enum class QuestionKind { Typed, Pictures, Buttons };
struct KindWording {
    QuestionKind kind;
    bool plural;
    const char *pattern; // (N): how many buttons
};
const KindWording kKindWordings[]{
    {QuestionKind::Typed, false, R"(\bthe\s+typed\s+question\b)"},
    {QuestionKind::Typed, true, R"(\bthe\s+typed\s+questions\b)"},
    {QuestionKind::Typed, false, R"(\bla\s+pregunta\s+escrita\b)"},
    {QuestionKind::Typed, true, R"(\blas\s+preguntas\s+escritas\b)"},
    {QuestionKind::Pictures, false, R"(\bthe\s+picture\s+question\b)"},
    {QuestionKind::Pictures, true, R"(\bthe\s+picture\s+questions\b)"},
    {QuestionKind::Pictures, false, R"(\bla\s+pregunta\s+(?:de|con)\s+imágenes\b)"},
    {QuestionKind::Pictures, true, R"(\blas\s+preguntas\s+(?:de|con)\s+imágenes\b)"},
    {QuestionKind::Buttons, false, R"(\bthe\s+(N)-button\s+question\b)"},
    {QuestionKind::Buttons, true, R"(\bthe\s+(N)-button\s+questions\b)"},
    {QuestionKind::Buttons, false, R"(\bla\s+pregunta\s+de\s+(N)\s+botones\b)"},
    {QuestionKind::Buttons, true, R"(\blas\s+preguntas\s+de\s+(N)\s+botones\b)"},
};

// How many questions of a kind the chain has; of the questions with buttons, those with so many.
int questionsOfKind(QuestionKind kind, int buttons)
{
    int found = 0;
    for (const app::ScreenId id : screens::questionScreens()) {
        const screens::ChoiceQuestion *question = screens::choiceQuestion(id);
        if (!question) {
            found += kind == QuestionKind::Typed;
            continue;
        }
        const auto pictures = std::ranges::count_if(question->options, [question](const char *option) {
            return ui::recordOf(question->screen.controls, option)->kind == ui::Kind::Picture;
        });
        if (kind == QuestionKind::Pictures)
            found += pictures == std::ssize(question->options);
        if (kind == QuestionKind::Buttons)
            found += pictures == 0 && std::ssize(question->options) == buttons;
    }
    return found;
}

QString kindName(QuestionKind kind, int buttons)
{
    switch (kind) {
    case QuestionKind::Typed:
        return QStringLiteral("typed questions (TypedQuestion rows)");
    case QuestionKind::Pictures:
        return QStringLiteral("questions answered by a picture");
    case QuestionKind::Buttons:
        break;
    }
    return QStringLiteral("questions with %1 buttons").arg(buttons);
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

    // Which key chooses which picture is said in the README and both manual pages: for every
    // picture question of the chain, each says the side of the picture key 1 chooses, and says
    // it right.
    void saysWhichKeyChoosesWhichPicture()
    {
        QStringList wrong;
        for (const app::ScreenId id : screens::questionScreens()) {
            const screens::ChoiceQuestion *question = screens::choiceQuestion(id);
            if (!question || std::ranges::any_of(question->options, [question](const char *option) {
                    return ui::recordOf(question->screen.controls, option)->kind != ui::Kind::Picture;
                }))
                continue;
            const auto words = std::ranges::find_if(kPictureQuestions, [question](const PictureQuestionWords &each) {
                return std::ranges::any_of(question->options, [&](const char *option) {
                    return ui::recordOf(question->screen.controls, option)->picture == each.shows;
                });
            });
            if (words == std::end(kPictureQuestions)) {
                wrong << QStringLiteral("%1 is a picture question the README and the manual pages do not name: add how "
                                        "they call it to kPictureQuestions here, and say its keys in each")
                             .arg(QLatin1String(screens::nameOf(id)));
                continue;
            }
            for (const SideWords &file : kKeysOfPicturesSaid) {
                const QString called = QString::fromUtf8(file.spanish ? words->spanish : words->english);
                const QRegularExpression said(QRegularExpression::escape(called)
                                              + (file.spanish ? QStringLiteral("[^;.|]*?\\b(derecha|izquierda)\\b")
                                                              : QStringLiteral("[^;.|]*?\\b(right-hand|left-hand)\\b")));
                const QStringList lines = linesOf(QString::fromUtf8(file.file));
                const QString side = sideOfKeyOne(*question, file.spanish);
                bool found = false;
                for (qsizetype n = 0; n < lines.size(); ++n)
                    for (const QRegularExpressionMatch &match : said.globalMatch(lines[n])) {
                        found = true;
                        if (match.captured(1) != side)
                            wrong << QStringLiteral("%1:%2: \"%3\": key 1 of %4 chooses the %5 picture")
                                         .arg(QString::fromUtf8(file.file)).arg(n + 1).arg(match.captured(0),
                                              QLatin1String(screens::nameOf(id)), side);
                    }
                if (!found)
                    wrong << QStringLiteral("%1 does not say which picture key 1 chooses on the %2 question (%3)")
                                 .arg(QString::fromUtf8(file.file), called, QLatin1String(screens::nameOf(id)));
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("\n") + wrong.join(QLatin1Char('\n'))));
    }

    // "The typed question" is right while the chain has one; with a second, each sentence that
    // names it so is named here, to say which (the first, the second) or to say it of both.
    void namesEachKindOfQuestionAsTheChainHasIt()
    {
        QStringList wrong;
        std::set<QuestionKind> named;
        for (const QString &file : wordedFiles()) {
            const QStringList lines = linesOf(file);
            for (const KindWording &wording : kKindWordings) {
                const QRegularExpression pattern = wordingPattern(wording.pattern);
                for (qsizetype n = 0; n < lines.size(); ++n)
                    for (const QRegularExpressionMatch &match : pattern.globalMatch(lines[n])) {
                        named.insert(wording.kind);
                        const int buttons = pattern.captureCount() > 0 ? valueOf(match.captured(1)) : 0;
                        const int has = questionsOfKind(wording.kind, buttons);
                        if (wording.plural ? has < 2 : has != 1)
                            wrong << QStringLiteral("%1:%2: \"%3\" says the chain has %4 of its %5; it has %6")
                                         .arg(file)
                                         .arg(n + 1)
                                         .arg(match.captured(0),
                                              wording.plural ? QStringLiteral("more than one") : QStringLiteral("one"),
                                              kindName(wording.kind, buttons))
                                         .arg(has);
                    }
            }
        }
        // A wording that finds nothing checks nothing.
        for (const QuestionKind kind : {QuestionKind::Typed, QuestionKind::Pictures, QuestionKind::Buttons})
            QVERIFY2(named.count(kind), qPrintable(kindName(kind, 4) + QStringLiteral(" are named nowhere")));
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("\n") + wrong.join(QLatin1Char('\n'))));
    }

    // The README and both manual pages quote the words a question says of an answer; their home
    // is the chain's rows.
    void quotesTheVerdictWords()
    {
        QStringList words;
        for (const app::ScreenId id : screens::questionScreens()) {
            const screens::Verdict *verdict = screens::verdictOf(id);
            words << ui::text(verdict->right) << ui::text(verdict->wrong);
        }
        words.removeDuplicates();
        QStringList wrong;
        for (const char *file : {"README.md", "dist/man/quizarria.en.6", "dist/man/quizarria.es.6"}) {
            const QString text = linesOf(QString::fromUtf8(file)).join(QLatin1Char('\n'));
            for (const QString &said : words)
                if (!text.contains(QLatin1Char('"') + said + QLatin1Char('"'))
                    && !text.contains(QStringLiteral("\\(lq") + said + QStringLiteral("\\(rq")))
                    wrong << QStringLiteral("%1 does not quote \"%2\", a verdict word of the chain (screens/tables.cpp)")
                                 .arg(QString::fromUtf8(file), said);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("\n") + wrong.join(QLatin1Char('\n'))));
    }

    // assets/README.md lists every picture with its size; the catalogue is that size's home.
    void assetsReadmeGivesEveryPictureItsSize()
    {
        const QString readme = QStringLiteral("assets/README.md");
        const QStringList lines = linesOf(readme);
        const QRegularExpression row(QStringLiteral(R"(^\|\s*`([^`]+)`\s*\|\s*([^|]*?)\s*\|)"));
        QStringList wrong;
        for (const ui::CatalogueEntry &entry : ui::catalogue()) {
            const QString file = QString::fromLatin1(entry.resource).section(QLatin1Char('/'), -1);
            const QString size = QStringLiteral("%1x%2").arg(entry.natural.width()).arg(entry.natural.height());
            const bool icon = file.endsWith(QLatin1String(".ico"));
            qsizetype at = -1;
            QString said;
            for (qsizetype n = 0; n < lines.size() && at < 0; ++n)
                if (const QRegularExpressionMatch match = row.match(lines[n]); match.hasMatch() && match.captured(1) == file) {
                    at = n;
                    said = match.captured(2);
                }
            if (at < 0)
                wrong << QStringLiteral("%1 has no row for %2 (%3, shown at %4)").arg(readme, file, QLatin1String(entry.spokenName), size);
            else if (icon ? !said.contains(size) : said != size)
                wrong << QStringLiteral("%1:%2: %3 is said to be %4; ui/catalogue.cpp has it %5").arg(readme).arg(at + 1).arg(file, said, size);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("\n") + wrong.join(QLatin1Char('\n'))));
    }

private:
    ChainCounts m_chain{};
};

QTEST_MAIN(CountsInWords)
#include "test_counts_in_words.moc"
