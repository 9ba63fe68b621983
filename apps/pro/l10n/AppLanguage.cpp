/*
 * Holds the process-wide language: one AppLanguage, created on first use and starting in Spanish
 * for Costa Rica. setMarketId maps a market id to French for Côte d'Ivoire or Spanish for Costa
 * Rica. It always brings Qt's own translator in line with that language. When the locale actually
 * changes, it also swaps the message catalogue, sets the default QLocale and emits changed().
 * dateLocale follows the catalogue in force, not m_locale.
 */
#include "apps/pro/l10n/AppLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace brisq::app {

AppLanguage *AppLanguage::instance()
{
    // Allocated with new and never deleted, so the pointer stays valid for the whole process,
    // including during shutdown.
    static auto *language = new AppLanguage;
    return language;
}

// Starts in Spanish without a Qt translator; the first setMarketId installs one.
AppLanguage::AppLanguage()
    : m_l10n(lookupAppLocalizations(QStringLiteral("es")))
    , m_locale(QLocale::Spanish, QLocale::CostaRica)
{
}

QString AppLanguage::dateLocale() const
{
    return m_l10n->isFrench() ? QStringLiteral("fr_FR") : QStringLiteral("es_CR");
}

void AppLanguage::setMarketId(const QString &marketId)
{
    // Trimmed and lower-cased, so " CI " and "Ci" both give French; any other id, the empty one
    // included, gives Spanish.
    const bool french = marketId.trimmed().toLower() == QLatin1String("ci");
    const QLocale locale = french ? QLocale(QLocale::French, QLocale::IvoryCoast)
                                  : QLocale(QLocale::Spanish, QLocale::CostaRica);
    // Runs before the equality check so the translator is set even when the locale does not
    // change. On the first call with a Spanish market, m_qtLanguage is still empty, so "es" gets
    // installed.
    useQtTranslations(french ? QStringLiteral("fr") : QStringLiteral("es"));
    if (locale == m_locale)
        return;
    m_locale = locale;
    // Never null here, because the catalogue holds both "fr" and "es".
    m_l10n = lookupAppLocalizations(french ? QStringLiteral("fr") : QStringLiteral("es"));
    QLocale::setDefault(locale);
    Q_EMIT changed();
}

void AppLanguage::useQtTranslations(const QString &language)
{
    // Qt's own dialogs (the file panels, the colour chooser) speak the market's language too.
    if (language == m_qtLanguage || !QCoreApplication::instance())
        return;
    // Recorded before loading, so a later call with the same language returns early whether or not
    // this load succeeds.
    m_qtLanguage = language;
    if (m_qtTranslator) {
        // Removed from the application before it is deleted, so Qt never keeps a pointer to a
        // destroyed translator.
        QCoreApplication::removeTranslator(m_qtTranslator);
        delete m_qtTranslator;
        m_qtTranslator = nullptr;
    }
    auto *translator = new QTranslator(this);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QStringLiteral("qtbase_") + language, folder)) {
        // Without the file Qt's dialogs stay in English; nothing else depends on it.
        qWarning("Qt's own translations \"qtbase_%s\" are not installed in %s",
                 qPrintable(language), qPrintable(folder));
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    m_qtTranslator = translator;
}

} // namespace brisq::app
