/*
 * Opens real message boxes and checks that text holding a link is set as plain text, in the
 * message and in the informative text alike. Each row puts the link in one of the two places, and
 * a timer inspects and closes the box while the call that opened it is still blocked.
 */
#include "platform/qt/qtalerts.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

// Alerts show what they are given as it is: a version or a name that holds markup stays text.
class TestQtAlerts : public QObject
{
    Q_OBJECT

private:
    // The formats of the labels showing `text`, read while the alert is open, then the alert closed.
    QList<Qt::TextFormat> formatsWhileShown(const std::function<void()>& show, const QString& text)
    {
        QList<Qt::TextFormat> formats;
        // Queued before show(), which blocks in the dialog's own event loop; the timer fires
        // inside that loop. Capturing by reference works because this function is still waiting.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // The list then stays empty and the caller's comparison fails.
            if (!box)
                return;
            for (const QLabel* label : box->findChildren<QLabel*>()) {
                if (label->text().contains(text))
                    formats.append(label->textFormat());
            }
            // Ends the dialog's loop; without it show() would not return.
            box->reject();
        });
        show();
        return formats;
    }

private Q_SLOTS:
    void markupIsShownAsText_data()
    {
        QTest::addColumn<bool>("asking");
        QTest::addColumn<bool>("inMessage");
        QTest::newRow("a question's message") << true << true;
        QTest::newRow("a question's informative text") << true << false;
        QTest::newRow("a notice's message") << false << true;
        QTest::newRow("a notice's informative text") << false << false;
    }

    void markupIsShownAsText()
    {
        QFETCH(bool, asking);
        QFETCH(bool, inMessage);
        const QString link = QStringLiteral("9.0 <a href=\"file:///etc/passwd\">release notes</a>");
        const QString message = inMessage ? link : QStringLiteral("Lumbrel is available");
        const QString informative = inMessage ? QStringLiteral("Steps") : link;
        QtAlerts alerts;
        const QList<Qt::TextFormat> formats = formatsWhileShown(
            [&] {
                if (asking)
                    alerts.ask(message, informative, QStringLiteral("Download"), QStringLiteral("Later"));
                else
                    alerts.inform(message, informative);
            },
            link);
        // Exactly one label may hold the link.
        QCOMPARE(formats, QList<Qt::TextFormat>{Qt::PlainText});
    }
};

QTEST_MAIN(TestQtAlerts)
#include "tst_qtalerts.moc"
