/*
 * Checks that the default locale decides both the translated texts and the layout direction once a
 * QtTranslations object has been constructed. Each row sets the locale, builds the object, then
 * looks up an application text, a counted text and one of Qt's own.
 */
#include "platform/qt/qttranslations.h"

#include <QApplication>
#include <QtTest>

class TestQtTranslations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theUsersLanguageAndItsDirection_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("shelf");
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("qtCancel");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("German") << "de_DE" << u"Ablage"_qs << u"Ablage · 1 Eintrag"_qs << u"Abbrechen"_qs
                                << Qt::LeftToRight;
        QTest::newRow("French") << "fr_FR" << u"Étagère"_qs << u"Étagère · 1 élément"_qs << u"Annuler"_qs
                                << Qt::LeftToRight;
        QTest::newRow("Spanish") << "es_ES" << u"Bandeja"_qs << u"Bandeja · 1 elemento"_qs << u"Cancelar"_qs
                                 << Qt::LeftToRight;
        QTest::newRow("Arabic reads right to left")
            << "ar_EG" << u"رف"_qs << u"رف · عنصر واحد"_qs << u"ألغِ"_qs << Qt::RightToLeft;
        QTest::newRow("English: the singular of a counted text")
            << "en_GB" << u"Shelf"_qs << u"Shelf · 1 item"_qs << u"Cancel"_qs << Qt::LeftToRight;
        // Without a translation %n still becomes 1 but no plural form is chosen, hence "1 items";
        // English needs a translation of its own to say "1 item". The empty qtCancel skips the
        // check of Qt's text.
        QTest::newRow("a language without a translation: the source texts, left to right")
            << "ja_JP" << u"Shelf"_qs << u"Shelf · 1 items"_qs << QString() << Qt::LeftToRight;
    }

    void theUsersLanguageAndItsDirection()
    {
        QFETCH(QString, locale);
        QFETCH(QString, shelf);
        QFETCH(QString, items);
        QFETCH(QString, qtCancel);
        QFETCH(Qt::LayoutDirection, direction);
        QLocale::setDefault(QLocale(locale));
        // Locale and direction are global to the process, so they are put back even when a
        // QCOMPARE returns early. Being declared before the translations, the guard runs after
        // they are destroyed.
        const auto restore = qScopeGuard([] {
            QLocale::setDefault(QLocale::c());
            QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        });
        // Has to come after setDefault, as the language is taken from the default locale.
        const QtTranslations translations;
        QCOMPARE(QCoreApplication::translate("ShelfView", "Shelf"), shelf);
        QCOMPARE(QCoreApplication::translate("ShelfView", "Shelf · %n items", nullptr, 1), items);
        if (!qtCancel.isEmpty())
            QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), qtCancel);
        QCOMPARE(QGuiApplication::layoutDirection(), direction);
    }
};

QTEST_MAIN(TestQtTranslations)
#include "tst_qttranslations.moc"
