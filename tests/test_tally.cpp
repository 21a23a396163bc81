// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Checked signed 16-bit counting at the edges of its range.
#include "tests/support.h"

#include <limits>

// Takes checked signed 16-bit addition through whole lists, a single add and the two recorders,
// mostly where a result lands on or just past -32768 or 32767. The sum rows feed one test, where a
// negative expected sum asks for OverflowError in place of a value.
class TestTally : public QObject {
    Q_OBJECT
private slots:
    void sum_data()
    {
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<int>("sum"); // -1 stands for an overflow: no count here is negative
        QTest::newRow("nothing") << QList<int>{} << 0;
        QTest::newRow("eight answers") << QList<int>{1, 1, 1, 1, 1, 1, 1, 1} << 8;
        QTest::newRow("up to the limit") << QList<int>{32766, 0, 1} << 32767;
        QTest::newRow("past the limit") << QList<int>{0, 32767, 1} << -1;
        // 16384 + 16383 is exactly 32767 and the zeros keep it there, so only the eighth value
        // goes over.
        QTest::newRow("past it late") << QList<int>{16384, 16383, 0, 0, 0, 0, 0, 1} << -1;
    }

    void sum()
    {
        QFETCH(QList<int>, values);
        QFETCH(int, sum);
        // Narrows each int to 16 bits, so a row's values must themselves fit; only their sum may
        // not.
        std::vector<std::int16_t> counts(values.begin(), values.end());
        if (sum < 0)
            QVERIFY_THROWS_EXCEPTION(quiz::OverflowError, quiz::checkedSum(counts));
        else
            QCOMPARE(int{quiz::checkedSum(counts)}, sum);
    }

    void belowTheRangeIsAnOverflowToo()
    {
        QVERIFY_THROWS_EXCEPTION(quiz::OverflowError, quiz::checkedAdd(std::numeric_limits<std::int16_t>::min(), -1));
        QCOMPARE(int{quiz::checkedAdd(-32767, -1)}, -32768);
    }

    void recordingAtTheLimitThrowsAndKeepsTheCount()
    {
        // One count is full and the other has room for one more, so a throw can be told apart from
        // a change to either.
        quiz::Tally tally{32767, 32766};
        QVERIFY_THROWS_EXCEPTION(quiz::OverflowError, quiz::recordRight(tally));
        QCOMPARE(int{tally.rightCount}, 32767);
        quiz::recordWrong(tally);
        QCOMPARE(int{tally.wrongCount}, 32767);
        QVERIFY_THROWS_EXCEPTION(quiz::OverflowError, quiz::recordWrong(tally));
        QCOMPARE(int{tally.wrongCount}, 32767);
        QCOMPARE(int{tally.rightCount}, 32767);
    }
};

QUIZ_TEST_MAIN(TestTally)
#include "test_tally.moc"
