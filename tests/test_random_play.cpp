// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Random play: thousands of seeded player events through the real windows, each followed by a
// comparison of everything a player could see with what this test expects from the events alone
// and the answer key.
//
// QUIZ_SEED=<n> replays a game; QUIZ_EVENTS=<n> plays longer (or shorter).

#include "tests/answerkey.h"
#include "tests/support.h"

#include "screens/tables.h"
#include "screens/typedscreen.h"
#include "tools/play.h"
#include "tools/shots.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

namespace {

using app::ScreenId;

// Fixed, so that a run without QUIZ_SEED plays the same game each time and a failure can be
// repeated.
constexpr quint32 kDefaultSeed = 20240611;
// Also the least number of events from which playsRandomGames insists on its coverage counts.
constexpr int kDefaultEvents = 10000;
// Fewer than the default, because replaysTheSameGame plays this many three times over.
constexpr int kReplayEvents = 1200;

// ---------------------------------------------------------------------------------------------
// What the test knows about each screen: from the answer key, what it asks and which controls
// answer it; from the program's table, only where its controls lie.

struct ScreenPlan {
    // The plans point into the answer key and the program's tables without owning them. Both have
    // to stay in place for the rest of the run, as plans() keeps its list that long.
    const key::Screen *entry;
    ScreenId id;
    const ui::ScreenDescription *description;
};

// Every screen of the key, in the order of play. Throws, saying what to change, if the chain
// lacks one.
const std::vector<ScreenPlan> &plans()
{
    // Built on the first call and then shared. If the lambda throws, the static counts as not yet
    // built and the next call tries again, so a missing screen is reported each time.
    static const std::vector<ScreenPlan> all = [] {
        std::vector<ScreenPlan> found;
        for (const key::Screen &entry : key::screens())
            found.push_back({&entry, entry.id(), &screens::description(entry.id())});
        return found;
    }();
    return all;
}

QRect clientOf(const ui::ScreenDescription &description) { return {QPoint(), description.client}; }

// The part of a control's box inside the window: the rest is cut off and takes no clicks.
QRect boxOf(const ui::ControlRecord &record, const ui::ScreenDescription &description)
{
    // A box starting at x 700 and 100 wide, in a client area 735 wide, keeps the 35 columns from
    // 700 to 734.
    return QRect(record.box.left, record.box.top, record.box.width, record.box.height) & clientOf(description);
}

// The control a click at this point lands on, from the table alone: push buttons lie over
// everything else, and otherwise the table lists the controls topmost first.
const ui::ControlRecord *topmostAt(const ui::ScreenDescription &description, QPoint point)
{
    // Two passes over the same table: buttons first, then the rest. A label listed ahead of a
    // button that it overlaps therefore loses the point to the button. Within a pass the first
    // match wins. Null means bare window background.
    for (bool buttons : {true, false})
        for (const ui::ControlRecord &record : description.controls)
            if ((record.kind == ui::Kind::Button) == buttons && boxOf(record, description).contains(point))
                return &record;
    return nullptr;
}

bool named(const ui::ControlRecord *record, const QString &name)
{
    // A null record, the background, has no name, so callers can pass on what topmostAt returns
    // without a check of their own.
    return record && name == QLatin1String(record->name);
}

bool isOption(const key::Screen &entry, const ui::ControlRecord *record)
{
    return std::any_of(entry.options.begin(), entry.options.end(),
                       [record](const key::Control &option) { return named(record, option.name); });
}

bool isRightOption(const key::Screen &entry, const ui::ControlRecord *record)
{
    // isChoice() is asked first, since a typed question has no right option to name.
    return entry.isChoice() && named(record, entry.rightOption().name);
}

// ---------------------------------------------------------------------------------------------
// The model: what the events done so far must have left on the screens.

struct QuestionModel {
    // Kept from the events alone. disagreement() holds these values against the real screens after
    // each event, so nothing read from a screen's counters may be put in here.
    int right = 0;
    int wrong = 0;
    QString verdict;   // empty before the first answer
    // Stays false for typed questions, whose reply button can be used again.
    bool answered = false; // choice screens: options disabled
    QString lastReply; // typed screen
};

// Screens by their place in the answer key, the title first.
struct GameModel {
    // An index into plans(), as are the places in the two vectors below.
    std::size_t current = 0; // the screen showing
    bool ended = false;
    // Sized when the model is made, so plans() must be able to return by then; playGames calls it
    // first for that reason. A screen counts as created when it is first shown or when the totals
    // are added up.
    std::vector<bool> created = std::vector<bool>(plans().size());
    std::vector<QuestionModel> questions = std::vector<QuestionModel>(plans().size());
    // Kept as text, the way the labels show them. Empty means not asked for yet, not a total of
    // zero.
    QStringList shownTotals; // the statistics screen's, in the key's order; none until asked for

    void answer(std::size_t screen, bool right)
    {
        // Counts and verdict change together. Locking the options is left to the caller, because
        // that applies to choice questions alone.
        QuestionModel &question = questions.at(screen);
        (right ? question.right : question.wrong) += 1;
        question.verdict = key::verdictWord(right);
    }
};

const key::Screen &entryOf(std::size_t screen) { return *plans().at(screen).entry; }
QString nameOf(std::size_t screen) { return entryOf(screen).name; }

// ---------------------------------------------------------------------------------------------
// Replies for the typed question, and the hand that types them into the dialog.

enum class Entry { Keys, Commit };
// The first two confirm the dialog and the other three dismiss it; confirms() depends on that
// split, so a new way to finish needs a place there as well as in finishName.
enum class Finish { ReturnKey, OkButton, EscapeKey, CancelButton, CloseWindow };

struct Reply {
    QString text;
    // A short word for the log and for problem reports; it plays no part in judging the reply.
    const char *kind;
    Entry entry;
    Finish finish;

    bool confirms() const { return finish == Finish::ReturnKey || finish == Finish::OkButton; }
};

const char *finishName(Finish finish)
{
    // These words go into the log and so into the digest: changing one changes the digest of a
    // game whose moves are the same.
    switch (finish) {
    case Finish::ReturnKey: return "return";
    case Finish::OkButton: return "ok";
    case Finish::EscapeKey: return "escape";
    case Finish::CancelButton: return "cancel";
    case Finish::CloseWindow: return "close";
    }
    return "?";
}

QString pick(QRandomGenerator &random, const QStringList &texts)
{
    // bounded leaves out its upper end, so a list of 4 gives places 0 to 3. The list must not be
    // empty.
    return texts.at(random.bounded(static_cast<int>(texts.size())));
}

QString randomCase(QRandomGenerator &random, QString text)
{
    // Each letter is raised with even odds and none is lowered. The text can come out unchanged,
    // which does no harm, as the verdict is worked out later from what the field holds.
    for (QChar &c : text)
        if (random.bounded(2))
            c = c.toUpper();
    return text;
}

// Characters of every sort, the right reply's among them, so that a mix now and then comes
// near it.
QString randomMix(QRandomGenerator &random, int length, const QString &rightReply)
{
    // Code points and not UTF-16 units, so that an emoji is drawn whole and not as half of a pair.
    // The right reply goes in both as it is and in capitals, which makes its letters likelier.
    QList<uint> pool = (rightReply + rightReply.toUpper()).toUcs4();
    for (const char *piece : {"abcz0123456789 .,;-_¿?¡!áéíóúñüÁÉÑ", "אבגדהשת", "ابتثجحد", "🦷😀👩‍⚕"})
        pool << QString::fromUtf8(piece).toUcs4();
    // Direction and control characters, written as numbers because they could not be seen inside a
    // string.
    pool << 0x200F << 0x202E << 0x0001 << 0x0009 << 0x007F;
    QList<uint> points;
    for (int i = 0; i < length; ++i)
        points << pool.at(random.bounded(static_cast<int>(pool.size())));
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(points.constData()), points.size());
}

// The text with something put in its middle.
QString withInside(const QString &text, const QString &inside)
{
    // For a text of 5 the cut is after 2, and an empty text gives just what was to go inside.
    return text.left(text.size() / 2) + inside + text.mid(text.size() / 2);
}

// The reply with one of its vowels accented, or marked with a diaeresis.
QString accented(QRandomGenerator &random, QString reply)
{
    // The three strings go in step, so a vowel's place in the first finds its marked form in
    // either of the others.
    static const QString plain = QStringLiteral("aeiouAEIOU");
    static const QString acute = QStringLiteral("áéíóúÁÉÍÓÚ");
    static const QString diaeresis = QStringLiteral("äëïöüÄËÏÖÜ");
    QList<qsizetype> vowels;
    for (qsizetype i = 0; i < reply.size(); ++i)
        if (plain.contains(reply.at(i)))
            vowels << i;
    // With no vowel to mark, an accented letter is added so that the reply still differs.
    if (vowels.isEmpty())
        return reply + QStringLiteral("á");
    const qsizetype at = vowels.at(random.bounded(static_cast<int>(vowels.size())));
    // Three times in four the accent, otherwise the diaeresis. In "casa" the vowels are at 1 and
    // 3; with 3 picked, a is at 0 in plain, and the result is "casá" or "casä".
    reply[at] = (random.bounded(4) ? acute : diaeresis).at(plain.indexOf(reply.at(at)));
    return reply;
}

// A reply to the typed question: the right one, or one of the many ways to miss it.
Reply randomReply(QRandomGenerator &random, const key::Screen &typed)
{
    const QString &right = typed.rightReply;
    const QString space(QLatin1Char(' '));
    // The min keeps chopped within the text when the reply is empty; "sol" gives "so".
    const QString lastGone = right.chopped(std::min<qsizetype>(1, right.size()));
    Reply reply{{}, "", Entry::Keys, Finish::ReturnKey};
    // Of 14 equal chances the right reply has 3, cases 3 to 12 have one each, and default takes
    // the last.
    switch (random.bounded(14)) {
    case 0: case 1: case 2:
        // The empty braces stand for how the reply is entered and finished; both are drawn after
        // the switch, for all kinds alike.
        reply = {right, "right", {}, {}};
        break;
    case 3:
        reply = {QString(), "empty", {}, {}};
        break;
    case 4:
        reply = {QString(1 + random.bounded(4), QLatin1Char(' ')), "spaces", {}, {}};
        break;
    case 5:
        reply = {pick(random, {space + right, right + space, space + space + right + space + space,
                               withInside(right, space)}),
                 "padded", {}, {}};
        break;
    case 6:
        // Some of these may equal the right reply, say when it begins with a capital already. The
        // kind is a label for the log and promises no verdict.
        reply = {random.bounded(2) ? pick(random, {right.left(1).toUpper() + right.mid(1), right.toUpper(),
                                                   lastGone + right.right(1).toUpper()})
                                   : randomCase(random, right),
                 "capitals", {}, {}};
        break;
    case 7:
        reply = {random.bounded(5) ? accented(random, right) : QStringLiteral("ñandú"), "accents", {}, {}};
        break;
    case 8: {
        // One character short at either end, the last one doubled, or a full stop added, along
        // with the wrong replies the key itself lists.
        QStringList near{lastGone, right + right.right(1), right.mid(1), right + QLatin1Char('.')};
        near << typed.wrongReplies;
        reply = {pick(random, near), "near", {}, {}};
        break;
    }
    case 9: {
        // The + 1 makes up for the rounding down: a reply of 7 gives 1429 copies, 10003
        // characters, cut to 10000 below. An empty reply would mean dividing by zero, so it takes
        // the random mix instead.
        QString text = random.bounded(2) && !right.isEmpty() ? right.repeated(10000 / right.size() + 1)
                                                             : randomMix(random, 1000, right);
        // The mix has 1000 code points, which come to at most 2000 characters in a QString, so the
        // rest is filled up.
        while (text.size() < 10000)
            text += QLatin1Char('s');
        text.truncate(10000);
        reply = {text, "long", {}, {}};
        break;
    }
    case 10:
        reply = {pick(random, {QStringLiteral("🦷"), right + QStringLiteral("🦷"), QStringLiteral("👩‍⚕️ ") + right,
                               QStringLiteral("😀😀😀")}),
                 "emoji", {}, {}};
        break;
    case 11: {
        // Reversed and put behind a right-to-left override, the reply can look like the right one
        // on the screen while its characters differ.
        QString backwards = right;
        std::reverse(backwards.begin(), backwards.end());
        reply = {pick(random, {QStringLiteral("שלום עולם"), QStringLiteral("مرحبا بالعالم"), QChar(0x200F) + right,
                               QChar(0x202E) + backwards, right + QChar(0x200F)}),
                 "rtl", {}, {}};
        break;
    }
    case 12:
        // The field may drop such characters. If it drops the line break after the right reply,
        // what is left is the right reply and counts as right, because the model goes by what the
        // field shows.
        reply = {pick(random, {withInside(right, QStringLiteral("\x01")), QLatin1Char('\t') + right,
                               right + QLatin1Char('\n'), QStringLiteral("\x7f"), withInside(right, QStringLiteral("\r")),
                               QStringLiteral("\x1b")}),
                 "control", {}, {}};
        break;
    default:
        reply = {randomMix(random, 1 + random.bounded(30), right), "mix", {}, {}};
        break;
    }
    // Long text arrives whole, as a paste or an input method would bring it; the rest is typed
    // key by key or committed at random.
    reply.entry = reply.text.size() > 64 || random.bounded(4) == 0 ? Entry::Commit : Entry::Keys;
    // Of ten chances Return has 5, OK has 3, Escape and Cancel share 1, and closing the window has
    // 1; so about 8 dialogs in 10 are confirmed.
    const int finish = random.bounded(10);
    reply.finish = finish < 5   ? Finish::ReturnKey
                   : finish < 8 ? Finish::OkButton
                   : finish < 9 ? (random.bounded(2) ? Finish::EscapeKey : Finish::CancelButton)
                                : Finish::CloseWindow;
    return reply;
}

// Answers every text-input dialog that opens, as planned before the click that opened it.
class DialogHand : public QObject {
public:
    // Empty means that no dialog should open. It is read and not cleared, so playGames can still
    // consult it after the click.
    std::optional<Reply> plan;
    const key::Screen *asking = nullptr; // the typed question whose dialog is expected
    // Counted for the current click alone, and compared with 1 or 0 once the click is done.
    int opened = 0;
    QString fieldAtFinish; // what the player saw in the field when closing the dialog
    QString problem;

    void reset(std::optional<Reply> next, const key::Screen *question)
    {
        // One hand serves all the games, so what the last click left behind has to be wiped before
        // the next one, and before the click itself, as the dialog is answered while the click is
        // still being handled.
        plan = std::move(next);
        asking = question;
        opened = 0;
        fieldAtFinish.clear();
        problem.clear();
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        // The filter sits on the application and so sees the events of other objects too; anything
        // but an input dialog being shown passes by.
        if (event->type() == QEvent::Show)
            if (auto *dialog = qobject_cast<QInputDialog *>(object)) {
                ++opened;
                // At its Show event the dialog is not yet ready to be typed into, so answering
                // waits for the event loop. The QPointer turns null if the dialog is destroyed in
                // the meantime.
                QTimer::singleShot(0, this, [this, dialog = QPointer<QInputDialog>(dialog)] {
                    if (dialog)
                        answer(*dialog);
                });
            }
        // False lets the event go on to its object: the hand watches and takes nothing away.
        return false;
    }

private:
    void note(const QString &what)
    {
        // The first problem is kept, since later ones may just follow from it.
        if (problem.isEmpty())
            problem = what;
    }

    void answer(QInputDialog &dialog)
    {
        // The steps have a fixed order: look at the dialog as it opened, type, read the field, and
        // close last.
        auto *field = dialog.findChild<QLineEdit *>();
        if (!field) {
            note(QStringLiteral("the dialog has no text field"));
            // The dialog must still be closed, or the click that opened it might not return.
            dialog.reject();
            return;
        }
        if (asking && (dialog.windowTitle() != asking->dialogTitle || dialog.labelText() != asking->dialogPrompt))
            note(QStringLiteral("dialog titled '%1' asking '%2'").arg(dialog.windowTitle(), dialog.labelText()));
        // A field that still holds an earlier reply would spoil the one typed next.
        if (!field->text().isEmpty())
            note(QStringLiteral("the field opened holding '%1'").arg(field->text()));
        if (!plan) {
            // Opened where no dialog was expected: get it out of the way, the check reports it.
            QTest::keyClick(field, Qt::Key_Escape);
            return;
        }
        enter(*field, *plan);
        // Read before finishing, because closing the dialog may take the field with it.
        fieldAtFinish = field->text();
        // Printable text reaches the field as typed; only control characters may be refused.
        QString printable = plan->text;
        printable.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
        // Two outcomes are accepted: the control characters all kept or all dropped. For two
        // letters with one such character between them the field may hold 3 or 2 characters; a
        // lost letter is a problem.
        if (fieldAtFinish != plan->text && fieldAtFinish != printable)
            note(QStringLiteral("typed %1 characters of kind %2, the field holds %3")
                     .arg(plan->text.size())
                     .arg(QLatin1String(plan->kind))
                     .arg(fieldAtFinish.size()));
        finish(dialog, *field, plan->finish);
    }

    static void enter(QLineEdit &field, const Reply &reply)
    {
        if (reply.entry == Entry::Commit) {
            // The whole text comes in one event, without any key being pressed.
            QInputMethodEvent commit;
            commit.setCommitString(reply.text);
            QApplication::sendEvent(&field, &commit);
            return;
        }
        // One key per character, as a keyboard whose layout has them all would send.
        for (char32_t point : reply.text.toUcs4()) {
            // A code point beyond the basic plane gives a text of two QChars, sent with a single
            // key.
            const QString text = QString::fromUcs4(&point, 1);
            // Visible ASCII gets its own key and the space its own; the rest, control characters
            // included, have no known key and are carried by their text. Capitals go without Shift
            // for the same reason: the text tells the case.
            const Qt::Key key = point > 0x20 && point < 0x7f ? QTest::asciiToKey(static_cast<char>(point))
                                : point == 0x20             ? Qt::Key_Space
                                                            : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, &field, key, text, Qt::NoModifier);
        }
    }

    static void finish(QInputDialog &dialog, QLineEdit &field, Finish how)
    {
        // The button is looked up by its role and not by its label, so a translated label makes no
        // difference. Without such a button the dialog is rejected, so that it does not stay open.
        const auto press = [&dialog](QDialogButtonBox::StandardButton which) {
            auto *box = dialog.findChild<QDialogButtonBox *>();
            QPushButton *button = box ? box->button(which) : nullptr;
            if (button)
                QTest::mouseClick(button, Qt::LeftButton);
            else
                dialog.reject();
        };
        switch (how) {
        case Finish::ReturnKey: QTest::keyClick(&field, Qt::Key_Return); break;
        case Finish::OkButton: press(QDialogButtonBox::Ok); break;
        case Finish::EscapeKey: QTest::keyClick(&field, Qt::Key_Escape); break;
        case Finish::CancelButton: press(QDialogButtonBox::Cancel); break;
        // Closed through its window, as from the frame, and not through a call to the dialog
        // itself.
        case Finish::CloseWindow: dialog.windowHandle()->close(); break;
        }
    }
};

// ---------------------------------------------------------------------------------------------
// Playing.

struct Coverage {
    // These count what the model says the clicks did, summed over the games of one run.
    // playsRandomGames uses them to see that the walk got everywhere that matters.
    int games = 0;        // started
    int endings = 0;      // by the stop sign
    int moves = 0;        // forward clicks that moved on
    int answers = 0;      // choice answers
    int dialogs = 0;
    int typedRight = 0;
    int cancelled = 0;
    int totals = 0;       // statistics shown
    int onDisabled = 0;   // clicks on answered options
    int onLabels = 0;
    int onNothing = 0;    // window background
    int otherButtons = 0; // right and middle clicks
};

struct Outcome {
    // One line per event. The events played can be counted from it, and the digest is made from it
    // alone.
    QStringList log;
    // Empty as long as the games went as expected.
    QString failure;
    Coverage coverage;

    QByteArray digest() const
    {
        // Cut to 16 hex digits, enough to compare two runs at a glance. Equal logs give equal
        // digests.
        return QCryptographicHash::hash(log.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    }
};

// Everything a player could see, compared with the model. Empty when they agree.
QString disagreement(testing::Quiz &quiz, const GameModel &model)
{
    // What shows comes first and the details after, so the message names the broadest difference.
    // Just one screen may show during a game, and none after it.
    const QStringList expectedShowing = model.ended ? QStringList() : QStringList{nameOf(model.current)};
    if (testing::visibleScreens() != expectedShowing)
        return QStringLiteral("showing [%1], expected [%2]")
            .arg(testing::visibleScreens().join(QLatin1Char(',')), expectedShowing.join(QLatin1Char(',')));
    if (QWidget *modal = QApplication::activeModalWidget())
        return QStringLiteral("a modal window stays open: %1").arg(QLatin1String(modal->metaObject()->className()));
    if (!testing::fatalMessages().isEmpty())
        return QStringLiteral("fatal error: %1").arg(testing::fatalMessages().join(QLatin1Char('|')));
    // No status at all while the game goes on, 0 once it has ended; a missing status and a status
    // of 0 are kept apart.
    if (quiz.exitStatus != (model.ended ? std::optional<int>(0) : std::nullopt))
        return QStringLiteral("exit status %1 after %2")
            .arg(quiz.exitStatus ? QString::number(*quiz.exitStatus) : QStringLiteral("none"),
                 QLatin1String(model.ended ? "the stop sign" : "no ending"));

    int rightSum = 0;
    int wrongSum = 0;
    for (std::size_t n = 0; n < plans().size(); ++n) {
        const key::Screen &entry = entryOf(n);
        const QString name = entry.where();
        // Asked before the screen is fetched below, because fetching one could create it and hide
        // the mistake.
        if (testing::Quiz::made(entry.name) != model.created.at(n))
            return QStringLiteral("%1 %2").arg(
                name, QLatin1String(model.created.at(n) ? "was never created" : "was created before its use"));
        // A screen not yet created is left alone, and its counts would be 0 in any case.
        if (!model.created.at(n) || !entry.isQuestion())
            continue;
        const QuestionModel &expected = model.questions.at(n);
        screens::QuestionScreen &screen = quiz.question(plans().at(n).id);
        const int right = screen.rightCount();
        const int wrong = screen.wrongCount();
        // Summed from the real screens, to be held against the totals at the end.
        rightSum += right;
        wrongSum += wrong;
        if (right != expected.right || wrong != expected.wrong)
            return QStringLiteral("%1 counts %2 right, %3 wrong; expected %4, %5")
                .arg(name).arg(right).arg(wrong).arg(expected.right).arg(expected.wrong);
        const QString feedback = screen.control<QLabel>(qPrintable(entry.verdict)).text();
        if (feedback != expected.verdict)
            return QStringLiteral("%1 shows '%2', expected '%3'").arg(name, feedback, expected.verdict);
        if (entry.isChoice()) {
            // A rule that holds whatever the model says: a choice question is answered at most
            // once. It would catch a mistake made in the same way by model and program.
            if (right < 0 || right > 1 || wrong < 0 || wrong > 1 || right + wrong > 1)
                return QStringLiteral("%1 answered more than once: %2 right, %3 wrong").arg(name).arg(right).arg(wrong);
            for (const key::Control &option : entry.options)
                if (screen.control(qPrintable(option.name)).isEnabled() == expected.answered)
                    return QStringLiteral("%1 %2 is %3").arg(name, option.name,
                                                           QLatin1String(expected.answered ? "still enabled" : "disabled"));
        } else {
            // A screen of another class makes this cast throw, which playGames turns into a
            // failure.
            const auto &typed = dynamic_cast<screens::TypedScreen &>(screen);
            if (typed.lastReply() != expected.lastReply)
                return QStringLiteral("%1 kept a reply of %2 characters, expected %3")
                    .arg(name).arg(typed.lastReply().size()).arg(expected.lastReply.size());
        }
    }
    // The totals are on the last screen. It is reached by passing through the others, so by then
    // the sums above take in the questions of the whole key.
    if (model.created.back()) {
        const key::Screen &entry = *plans().back().entry;
        app::Screen &statistics = quiz.screen(plans().back().id);
        QStringList shown;
        QStringList sums;
        for (const key::Total &total : entry.totals) {
            shown << statistics.control<QLabel>(qPrintable(total.name)).text();
            sums << QString::number(testing::totalOf(total, {.right = rightSum, .wrong = wrongSum}));
        }
        // Until they are asked for, the labels must be there and be empty: as many empty texts as
        // there are totals.
        const QStringList expected = model.shownTotals.isEmpty() ? QStringList(entry.totals.size(), QString())
                                                                 : model.shownTotals;
        if (shown != expected)
            return QStringLiteral("totals '%1', expected '%2'")
                .arg(shown.join(QStringLiteral("' and '")), expected.join(QStringLiteral("' and '")));
        // Once shown, nothing can change the counts any more: the totals stay their sums.
        if (!model.shownTotals.isEmpty() && shown != sums)
            return QStringLiteral("totals '%1' while the screens count %2")
                .arg(shown.join(QStringLiteral("' and '")), sums.join(QStringLiteral(" and ")));
    }
    return {};
}

QPoint randomPointIn(QRandomGenerator &random, QRect area)
{
    // The braces fix the order of the two draws, x before y, which a replay relies on. With left
    // 10 and width 5, x falls between 10 and 14.
    return {area.left() + random.bounded(area.width()), area.top() + random.bounded(area.height())};
}

const ui::ControlRecord &recordNamed(const ui::ScreenDescription &description, const QString &name)
{
    for (const ui::ControlRecord &record : description.controls)
        if (named(&record, name))
            return record;
    // Caught in playGames, where it ends the run with this text as the failure.
    throw std::runtime_error(std::string(description.name) + "'s table has no " + name.toStdString()
                             + ", which the answer key names");
}

// Where the next click goes: anywhere, on some control, on the forward control, or on a control
// that answers or asks for the totals.
QPoint nextClick(QRandomGenerator &random, const GameModel &model)
{
    const ScreenPlan &plan = plans().at(model.current);
    const key::Screen &entry = *plan.entry;
    const ui::ScreenDescription &description = *plan.description;
    // 0 to 39 goes anywhere, 40 to 64 to a control from the table, 65 to 76 to the forward
    // control, and 77 to 99 to whatever answers or adds up on this screen.
    const int roll = random.bounded(100);
    QString aim;
    if (roll < 40)
        return randomPointIn(random, clientOf(description));
    if (roll < 65) {
        const auto &controls = description.controls;
        aim = QLatin1String(controls[static_cast<std::size_t>(random.bounded(static_cast<int>(controls.size())))].name);
    } else if (roll < 77) {
        aim = entry.forward.name;
    } else if (!entry.options.isEmpty()) {
        aim = entry.options.at(random.bounded(static_cast<int>(entry.options.size()))).name;
    } else if (entry.isTyped()) {
        aim = entry.replyButton.name;
    } else if (!entry.totalsButton.name.isEmpty()) {
        aim = entry.totalsButton.name;
    } else {
        // A screen with nothing to answer or add up, such as one that just leads on, gets a click
        // anywhere.
        return randomPointIn(random, clientOf(description));
    }
    // Aiming is not hitting: something on top may cover the point inside the box. The caller
    // therefore asks topmostAt what the click will land on.
    return randomPointIn(random, boxOf(recordNamed(description, aim), description));
}

Outcome playGames(quint32 seed, int events)
{
    Outcome outcome;
    try {
        // Called for its exception alone, before the model below is made, whose vectors take their
        // size from it.
        plans();
    } catch (const std::exception &error) {
        outcome.failure = QString::fromUtf8(error.what());
        return outcome;
    }
    Coverage &seen = outcome.coverage;
    QRandomGenerator random(seed);
    DialogHand hand;
    // Installed once for all the games of this run; it has to be removed before the hand goes out
    // of scope.
    qApp->installEventFilter(&hand);

    std::optional<testing::Quiz> quiz;
    GameModel model;
    // The old quiz is destroyed before the new one is made, so their windows do not stand side by
    // side. The model starts afresh with it, with just the title screen created.
    const auto newGame = [&] {
        quiz.reset();
        quiz.emplace();
        quiz->start();
        model = GameModel{};
        model.created.front() = true;
        ++seen.games;
    };

    // A screen or control the program lacks stops the games with a failure naming it.
    int event = 0;
    try {
        newGame();
        for (; event < events; ++event) {
            // The event number runs on through the games, so a run has the asked number of events
            // however many games that takes.
            if (model.ended)
                newGame();
            // Kept aside, because the model may move on before this event has been dealt with.
            const std::size_t here = model.current;
            const ScreenPlan &plan = plans().at(here);
            const key::Screen &entry = *plan.entry;
            const QPoint point = nextClick(random, model);
            // What the click will hit is worked out beforehand, from the table and not from the
            // window.
            const ui::ControlRecord *target = topmostAt(*plan.description, point);

            // Now and then the other buttons, which no control answers to.
            const int buttonRoll = random.bounded(20);
            // One click in 20 is a right one and one in 20 a middle one, which leaves 18 for the
            // left button.
            const Qt::MouseButton button = buttonRoll == 0   ? Qt::RightButton
                                           : buttonRoll == 1 ? Qt::MiddleButton
                                                             : Qt::LeftButton;

            QString line = QStringLiteral("%1.%2 %3 %4(%5,%6) %7: ")
                               .arg(seen.games).arg(event).arg(nameOf(here))
                               .arg(QLatin1String(button == Qt::RightButton ? "right" : button == Qt::MiddleButton ? "middle" : ""))
                               .arg(point.x()).arg(point.y())
                               .arg(QLatin1String(target ? target->name : "-"));

            // The one case in which a dialog may open: a left click that lands on the reply button
            // of a typed question.
            const bool asksReply = button == Qt::LeftButton && entry.isTyped() && named(target, entry.replyButton.name);
            // The reply is drawn here, before the click, as the dialog opens and closes within it.
            // The question is passed on for the whole typed screen, so a dialog opened by a stray
            // click has its wording checked too.
            hand.reset(asksReply ? std::optional<Reply>(randomReply(random, entry)) : std::nullopt,
                       entry.isTyped() ? &entry : nullptr);

            if (button == Qt::LeftButton)
                play::clickAt(quiz->screen(plan.id), point);
            else
                QTest::mouseClick(quiz->screen(plan.id).windowHandle(), button, Qt::NoModifier, point);

            // What the click must have done, from the answer key, the table's boxes and what was
            // done before.
            if (button != Qt::LeftButton) {
                ++seen.otherButtons;
                line += QLatin1String("nothing");
            } else if (!target) {
                ++seen.onNothing;
                line += QLatin1String("nothing");
            } else if (named(target, entry.forward.name)) {
                // The forward control of the last screen ends the game; on the others it leads to
                // the next.
                if (here + 1 == plans().size()) {
                    model.ended = true;
                    ++seen.endings;
                    line += QLatin1String("ends");
                } else {
                    model.current = here + 1;
                    model.created.at(here + 1) = true;
                    ++seen.moves;
                    line += QLatin1String("moves on");
                }
            } else if (isOption(entry, target)) {
                QuestionModel &question = model.questions.at(here);
                // A second click on an answered question changes nothing in the model, so
                // disagreement() will notice if the program counts it.
                if (question.answered) {
                    ++seen.onDisabled;
                    line += QLatin1String("disabled");
                } else {
                    const bool right = isRightOption(entry, target);
                    question.answered = true;
                    model.answer(here, right);
                    ++seen.answers;
                    line += key::verdictWord(right);
                }
            } else if (asksReply) {
                const Reply &reply = *hand.plan;
                QuestionModel &question = model.questions.at(here);
                // A dismissed dialog is an empty reply; a confirmed one is what the field showed.
                question.lastReply = reply.confirms() ? hand.fieldAtFinish : QString();
                // An exact comparison: a capital, a space or an accent makes the reply wrong.
                const bool right = question.lastReply == entry.rightReply;
                model.answer(here, right);
                ++seen.dialogs;
                seen.typedRight += right;
                seen.cancelled += !reply.confirms();
                line += QStringLiteral("reply %1 %2 chars %3 %4 -> %5")
                            .arg(QLatin1String(reply.kind))
                            .arg(reply.text.size())
                            .arg(QLatin1String(reply.entry == Entry::Keys ? "keys" : "commit"),
                                 QLatin1String(finishName(reply.finish)),
                                 key::verdictWord(right));
            } else if (!entry.totalsButton.name.isEmpty() && named(target, entry.totalsButton.name)) {
                // Adding up makes every question screen, to read its counts.
                int right = 0;
                int wrong = 0;
                for (std::size_t n = 0; n < plans().size(); ++n)
                    if (entryOf(n).isQuestion()) {
                        // From now on these screens are expected to exist, even those of questions
                        // the player never answered.
                        model.created.at(n) = true;
                        right += model.questions.at(n).right;
                        wrong += model.questions.at(n).wrong;
                    }
                // Asking again shows the totals anew and does not add to the list.
                model.shownTotals.clear();
                for (const key::Total &total : entry.totals)
                    model.shownTotals << QString::number(testing::totalOf(total, {.right = right, .wrong = wrong}));
                ++seen.totals;
                line += QStringLiteral("totals %1/%2").arg(right).arg(wrong);
            } else {
                // A picture that answers nothing is just as inert but is not counted as a label.
                seen.onLabels += target->kind == ui::Kind::Label;
                line += QLatin1String("nothing");
            }
            // Logged before the checks, so that the event at fault is the last one in the report.
            outcome.log << line;

            // The dialog comes first, as one that failed to open would also upset the counts and
            // give a less telling message.
            QString failure = hand.opened != (asksReply ? 1 : 0)
                                  ? QStringLiteral("the reply dialog opened %1 times, expected %2")
                                        .arg(hand.opened).arg(asksReply ? 1 : 0)
                                  : hand.problem;
            if (failure.isEmpty())
                failure = disagreement(*quiz, model);
            if (!failure.isEmpty()) {
                // The last 8 events at most; the max keeps the start from going below 0 when fewer
                // have been played.
                outcome.failure = QStringLiteral("seed %1, event %2: %3\n  last events:\n    %4")
                                      .arg(seed).arg(event).arg(failure)
                                      .arg(outcome.log.mid(std::max<qsizetype>(0, outcome.log.size() - 8))
                                               .join(QLatin1String("\n    ")));
                // Once model and program differ, later comparisons would just repeat it, so the
                // run ends here.
                break;
            }
        }
    } catch (const std::exception &error) {
        outcome.failure =
            QStringLiteral("seed %1, event %2: %3").arg(seed).arg(event).arg(QString::fromUtf8(error.what()));
    }
    // Reached after a failure or an exception too, since both are dealt with above.
    qApp->removeEventFilter(&hand);
    return outcome;
}

quint32 seedToPlay()
{
    bool ok = false;
    const quint32 seed = qEnvironmentVariable("QUIZ_SEED").toUInt(&ok);
    // Unset or not a number gives the default. 0 is a valid seed, which is why ok is tested and
    // not the value.
    return ok ? seed : kDefaultSeed;
}

int eventsToPlay()
{
    bool ok = false;
    const int events = qEnvironmentVariableIntValue("QUIZ_EVENTS", &ok);
    // Zero and negative numbers fall back to the default as well, so a run plays at least one
    // event.
    return ok && events > 0 ? events : kDefaultEvents;
}

// The offscreen platform cannot raise windows or pass on size hints and says so on every move on
// and every dialog; those notices are silenced while the games are played, nothing else.
QtMessageHandler g_testHandler = nullptr;

} // namespace

class RandomPlay : public QObject {
    Q_OBJECT
private slots:
    // The handler in place before is kept, so that cleanupTestCase can put it back.
    void initTestCase() { g_testHandler = shots::quietOffscreenPlatform(); }
    void cleanupTestCase() { qInstallMessageHandler(g_testHandler); }

    void playsRandomGames()
    {
        const quint32 seed = seedToPlay();
        const int events = eventsToPlay();
        // Printed before playing, so that the seed is known even if the run breaks off.
        qInfo("seed %u, %d events (QUIZ_SEED=%u replays this game)", seed, events, seed);

        const Outcome outcome = playGames(seed, events);
        QVERIFY2(outcome.failure.isEmpty(), qPrintable(outcome.failure));
        // One line per event: a run that stopped short without giving a reason is caught here.
        QCOMPARE(outcome.log.size(), events);

        const Coverage &seen = outcome.coverage;
        qInfo("digest %s: %d games, %d endings, %d moves, %d choice answers, %d replies (%d right, %d dismissed),"
              " %d totals, %d clicks on disabled options, %d on labels, %d on no control, %d with other buttons",
              outcome.digest().constData(), seen.games, seen.endings, seen.moves, seen.answers, seen.dialogs,
              seen.typedRight, seen.cancelled, seen.totals, seen.onDisabled, seen.onLabels, seen.onNothing,
              seen.otherButtons);
        // A walk that never reached a case proves nothing about it.
        if (events >= kDefaultEvents) {
            // A shorter run asked for with QUIZ_EVENTS may miss a rare case by chance, so these
            // floors hold from the default length up. They are lower limits, not expected values.
            QVERIFY(seen.endings >= 10);
            QVERIFY(seen.answers >= 50);
            QVERIFY(seen.dialogs >= 50);
            QVERIFY(seen.typedRight >= 5);
            QVERIFY(seen.cancelled >= 5);
            QVERIFY(seen.totals >= 5);
            QVERIFY(seen.onDisabled >= 10);
            QVERIFY(seen.onLabels >= 10);
            QVERIFY(seen.onNothing >= 10);
            QVERIFY(seen.otherButtons >= 10);
        }
    }

    void replaysTheSameGame()
    {
        const quint32 seed = seedToPlay();
        const Outcome first = playGames(seed, kReplayEvents);
        const Outcome second = playGames(seed, kReplayEvents);
        QVERIFY2(first.failure.isEmpty(), qPrintable(first.failure));
        QVERIFY2(second.failure.isEmpty(), qPrintable(second.failure));
        qInfo("seed %u: digest %s, then %s", seed, first.digest().constData(), second.digest().constData());
        // Line by line first, to name the first event that differs; the digests would just say
        // that something does. A log longer than the other is caught by the digests below.
        for (qsizetype i = 0; i < std::min(first.log.size(), second.log.size()); ++i)
            QVERIFY2(first.log[i] == second.log[i],
                     qPrintable(QStringLiteral("event %1: %2 | %3").arg(i).arg(first.log[i], second.log[i])));
        QCOMPARE(first.digest(), second.digest());

        // ... and the seed is what decides the game.
        const Outcome other = playGames(seed + 1, kReplayEvents);
        // A game that stopped early would differ from the first one too, so it must have gone
        // through before the difference counts.
        QVERIFY2(other.failure.isEmpty(), qPrintable(other.failure));
        QVERIFY(other.digest() != first.digest());
    }
};

QUIZ_TEST_MAIN(RandomPlay)

#include "test_random_play.moc"
