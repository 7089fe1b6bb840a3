#pragma once
// The kill tests' rounds: a command killed at random moments on fresh folders, and what the next
// run sees of each folder, which must be the folder wholly as it was or wholly as the command
// leaves it.

#include "CliRunner.h"
#include "FixtureFolder.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <functional>

// What the next run sees of a folder before the command and after it.
struct Ends {
    QStringList before;
    QStringList after;
};

// Times one undisturbed run of `command` on a prepared folder of the initial set, then runs it
// `rounds` times on fresh prepared folders, each killed at a random moment (seeded) within 1.3
// times that run, and compares what the next run sees with the two ends.
inline void KillAtRandomMoments(const QStringList& command, const Ends& ends, quint32 seed, int rounds,
                                const std::function<void(FixtureFolder&)>& prepare,
                                const std::function<QStringList(FixtureFolder&)>& seenByTheNextRun)
{
    qint64 runMs = 0;
    {
        FixtureFolder data(QStringLiteral("inicial"));
        prepare(data);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(cli(data, command).exit, 0);
        runMs = qMax<qint64>(clock.elapsed(), 20);
    }
    QRandomGenerator random(seed);
    int seenBefore = 0;
    int seenAfter = 0;
    for (int round = 0; round < rounds; ++round) {
        FixtureFolder data(QStringLiteral("inicial"));
        prepare(data);
        QProcess process;
        process.setProcessEnvironment(plainEnvironment());
        process.start(QStringLiteral(RAVELHA_CLI), QStringList{QStringLiteral("--dados"), data.path()} + command);
        QVERIFY(process.waitForStarted());
        QThread::usleep(random.bounded(runMs * 1300));
        process.kill();
        finished(process);
        const QStringList seen = seenByTheNextRun(data);
        QVERIFY2(seen == ends.before || seen == ends.after, qPrintable(QStringLiteral("round %1").arg(round)));
        (seen == ends.before ? seenBefore : seenAfter)++;
    }
    qInfo("before %d, after %d", seenBefore, seenAfter);
}
