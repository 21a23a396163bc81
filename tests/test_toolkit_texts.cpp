// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The words the toolkit draws itself are Spanish, from Qt's own catalogue, whatever the locale.
#include "tests/support.h"
#include "tools/play.h"

#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>

#include <memory>

namespace {

// Read apart from the program, straight from the system's copy of Qt's catalogue.
const QTranslator &catalogue()
{
    // Both statics are set up on the first call, so the catalogue loads once and the returned
    // reference stays good for the whole run.
    static QTranslator translator;
    static const bool loaded = translator.load(QStringLiteral(QUIZARRIA_TOOLKIT_CATALOGUE));
    if (!loaded)
        qFatal("cannot read %s", QUIZARRIA_TOOLKIT_CATALOGUE);
    return translator;
}

QString spanish(const char *context, const char *english)
{
    const QString text = catalogue().translate(context, english);
    // The translator gives an empty text for an entry it lacks. A word spelled alike in both
    // languages is refused too, so it cannot be looked up here.
    if (text.isEmpty() || text == QLatin1String(english))
        qFatal("Qt's catalogue has no Spanish for %s", english);
    return text;
}

// A menu entry without the shortcut the toolkit appends after a tab.
QString entry(const QAction *action) { return action->text().section(QLatin1Char('\t'), 0, 0); }

} // namespace

// Each test opens a modal window through the program, reads its words from inside that window's
// own event loop, and compares them with the catalogue once the window has closed.
class ToolkitTextsTest : public QObject {
    Q_OBJECT

private slots:
    void replyDialogAndItsFieldSpeakSpanish()
    {
        key::Screen question;
        // No break, so the last typed question is used; with none, the default entry fails the
        // check below.
        for (const key::Screen &entry : key::questions())
            if (entry.isTyped())
                question = entry;
        QVERIFY2(question.isTyped(), "the answer key has no typed question");
        testing::Quiz quiz;
        app::Screen *typed = nullptr;
        QUIZ_FAIL_ON_EXCEPTION(typed = &quiz.showAlone(question.id());)
        QStringList buttons;
        QStringList menu;
        // The click further down does not return while the dialog is open, so the reading is
        // queued first and runs in the dialog's loop. It fills the lists by reference.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            // With no dialog the lists stay empty, and the comparisons at the end fail.
            if (!dialog)
                return;
            const auto *box = dialog->findChild<QDialogButtonBox *>();
            for (QAbstractButton *button : box->buttons())
                buttons << button->text();
            // The caller owns the menu this creates, hence the unique_ptr.
            const std::unique_ptr<QMenu> context(dialog->findChild<QLineEdit *>()->createStandardContextMenu());
            for (const QAction *action : context->actions())
                if (!action->isSeparator())
                    menu << entry(action);
            // Closes the dialog, which lets the click return.
            dialog->reject();
        });
        play::click(*typed, question.replyButton.name.toLatin1());

        // In the order the dialog shows them, OK first.
        QCOMPARE(buttons, QStringList({spanish("QPlatformTheme", "OK"), spanish("QPlatformTheme", "Cancel")}));
        // Shortcuts are cut off by entry(), but the & marks stay and must match too.
        QCOMPARE(menu, QStringList({spanish("QLineEdit", "&Undo"), spanish("QLineEdit", "&Redo"),
                                    spanish("QLineEdit", "Cu&t"), spanish("QLineEdit", "&Copy"),
                                    spanish("QLineEdit", "&Paste"), spanish("QLineEdit", "Delete"),
                                    spanish("QLineEdit", "Select All")}));
    }

    void errorMessageSpeaksSpanish()
    {
        QStringList buttons;
        QString title;
        // Queued ahead for the same reason: the error box holds up the call below until it is
        // accepted.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            title = box->windowTitle();
            for (QAbstractButton *button : box->buttons())
                buttons << button->text();
            box->accept();
        });
        app::Application::endWithError(QStringLiteral("Desbordamiento"));
        QCOMPARE(title, QStringLiteral("~Quizarria~"));
        QCOMPARE(buttons, QStringList({spanish("QPlatformTheme", "OK")}));
    }
};

QUIZ_TEST_MAIN(ToolkitTextsTest)
#include "test_toolkit_texts.moc"
