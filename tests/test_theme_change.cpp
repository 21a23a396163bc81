// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop changes its theme while the quiz runs: screens already shown and screens made
// afterwards still look exactly as their references. Runs on an X server with GTK's platform
// theme, whose theme changes come from the desktop's settings daemon (xsettingsd).
#include "screens/tables.h"
#include "tests/golden.h"
#include "tests/support.h"
#include "tools/play.h"
#include "tools/shots.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

namespace {

// Counts the theme changes the toolkit hands to the program's windows.
class ThemeChanges : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ThemeChange)
            ++count;
        return false;
    }
};

} // namespace

class ThemeChangeTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    QProcess m_settings;

    bool writeTheme(const char *name)
    {
        QFile file(m_folder.filePath(QStringLiteral("xsettingsd.conf")));
        return file.open(QIODevice::WriteOnly)
               && file.write(QByteArray("Net/ThemeName \"") + name + "\"\n") > 0;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariable("QT_QPA_PLATFORMTHEME") == QLatin1String("gtk3"),
                 "run on a desktop with GTK's platform theme");
        QVERIFY(m_folder.isValid());
    }

    void cleanupTestCase()
    {
        m_settings.kill();
        m_settings.waitForFinished();
    }

    void lookHoldsThroughThemeChanges()
    {
        testing::Quiz quiz;
        app::Screen &title = quiz.start();
        app::Screen &statistics = quiz.showAlone(screens::statisticsScreen());

        ThemeChanges changes;
        qApp->installEventFilter(&changes);
        // The settings daemon appearing is a change of theme, and so is a new theme name.
        QVERIFY(writeTheme("Adwaita"));
        m_settings.start(QStringLiteral("xsettingsd"), {QStringLiteral("-c"), m_folder.filePath(QStringLiteral("xsettingsd.conf"))});
        QVERIFY2(m_settings.waitForStarted(), "xsettingsd did not start");
        QTRY_VERIFY_WITH_TIMEOUT(changes.count > 0, 20000);
        const int before = changes.count;
        QVERIFY(writeTheme("Adwaita-dark"));
        QCOMPARE(::kill(static_cast<pid_t>(m_settings.processId()), SIGHUP), 0);
        QTRY_VERIFY_WITH_TIMEOUT(changes.count > before, 20000);
        qApp->removeEventFilter(&changes);

        const QDir review = golden::reviewFolder();
        QStringList problems;
        const auto check = [&](const QString &name, app::Screen &screen) {
            QApplication::processEvents();
            const QString problem = golden::mismatch(name, screen.grab().toImage(), review);
            if (!problem.isEmpty())
                problems << problem;
        };
        check(shots::pictureName(title.objectName()), title);
        check(shots::pictureName(statistics.objectName()), statistics);
        // Screens made after the change, every one of them.
        for (const shots::Shot &shot : shots::renderAll()) {
            const QString problem = golden::mismatch(shot.name, shot.image, review);
            if (!problem.isEmpty())
                problems << problem;
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
};

QUIZ_TEST_MAIN(ThemeChangeTest)
#include "test_theme_change.moc"
