#include "apps/pro/l10n/AppLanguage.h"

namespace brisq::app {

AppLanguage *AppLanguage::instance()
{
    static auto *language = new AppLanguage;
    return language;
}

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
    const bool french = marketId.trimmed().toLower() == QLatin1String("ci");
    const QLocale locale = french ? QLocale(QLocale::French, QLocale::IvoryCoast)
                                  : QLocale(QLocale::Spanish, QLocale::CostaRica);
    if (locale == m_locale)
        return;
    m_locale = locale;
    m_l10n = lookupAppLocalizations(french ? QStringLiteral("fr") : QStringLiteral("es"));
    QLocale::setDefault(locale);
    Q_EMIT changed();
}

} // namespace brisq::app
