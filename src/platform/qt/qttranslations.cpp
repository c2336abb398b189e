#include "platform/qt/qttranslations.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>

QtTranslations::QtTranslations()
{
    const QLocale locale;
    if (m_qt.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&m_qt);
    if (m_lumbrel.load(locale, QStringLiteral("lumbrel"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        QCoreApplication::installTranslator(&m_lumbrel);
    // The direction follows the texts shown, not the locale alone: without a translation the
    // English texts read left to right.
    const QString language = m_lumbrel.language();
    QGuiApplication::setLayoutDirection(!language.isEmpty() ? QLocale(language).textDirection()
                                                            : Qt::LeftToRight);
}

QtTranslations::~QtTranslations()
{
    QCoreApplication::removeTranslator(&m_lumbrel);
    QCoreApplication::removeTranslator(&m_qt);
}
