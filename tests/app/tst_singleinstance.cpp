#include "app/singleinstance.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TestSingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void secondStartHandsItsRequestToTheFirst()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lumbrel.socket"));
        SingleInstance first(path);
        QVERIFY(first.claim());
        QSignalSpy requested(&first, &SingleInstance::requested);

        SingleInstance second(path);
        QVERIFY(!second.claim());
        QVERIFY(second.send("show"));
        QTRY_COMPARE(requested.count(), 1);
        QCOMPARE(requested.first().first().toByteArray(), QByteArray("show"));
    }

    void socketIsForItsOwnerOnly()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lumbrel.socket"));
        SingleInstance first(path);
        QVERIFY(first.claim());
        const QFile::Permissions perms = QFileInfo(path).permissions();
        QVERIFY(!(perms & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther)));
    }

    void socketLeftByADeadInstanceIsTakenOver()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lumbrel.socket"));
        QFile stale(path);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        SingleInstance instance(path);
        QVERIFY(instance.claim());
        QVERIFY(SingleInstance(path).send("show"));
    }

    void nobodyToTellWhenNothingRuns()
    {
        QTemporaryDir dir;
        QVERIFY(!SingleInstance(dir.filePath(QStringLiteral("none.socket"))).send("show"));
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
