#pragma once

#include "apps/pro/l10n/AppLocalizations.h"

#include <QLocale>
#include <QObject>
#include <QString>

class QTranslator;

class QWidget;

namespace brisq::app {

// The language in force, chosen by the market and never by the device: Côte d'Ivoire gives
// French (locale fr_CI, dates in fr_FR), any other market Spanish (es_CR). The market holder
// drives it: whenever its current market changes, the application root calls
// setMarketId(market id). Every visible text switches at once: screens that show constant
// texts re-render them on changed() (see AppLocalizationsX::onLanguageChanged).
class AppLanguage : public QObject {
    Q_OBJECT
public:
    static AppLanguage *instance();

    const AppLocalizations &l10n() const { return *m_l10n; }
    QLocale locale() const { return m_locale; } // fr_CI or es_CR
    QString dateLocale() const;                 // "fr_FR" or "es_CR"

    // The hook for the market holder: "ci" → French, anything else → Spanish.
    void setMarketId(const QString &marketId);
    // Whether Qt's own texts of the language in force are installed.
    bool hasQtTranslations() const { return m_qtTranslator != nullptr; }

Q_SIGNALS:
    void changed();

private:
    AppLanguage();
    void useQtTranslations(const QString &language); // "fr" or "es"

    const AppLocalizations *m_l10n;
    QLocale m_locale;
    QString m_qtLanguage;
    QTranslator *m_qtTranslator = nullptr;
};

} // namespace brisq::app
