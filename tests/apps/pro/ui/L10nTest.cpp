#include "apps/pro/l10n/AppLanguage.h"
#include "apps/pro/l10n/AppLocalizations.h"
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/AuthErrorL10n.h"
#include "apps/pro/l10n/RelativeTime.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace brisq::app;

namespace {

const AppLocalizations &fr()
{
    return *lookupAppLocalizations(QStringLiteral("fr"));
}

const AppLocalizations &es()
{
    return *lookupAppLocalizations(QStringLiteral("es"));
}

// Leaves the process-wide language as a test found it.
struct LanguageScope {
    ~LanguageScope() { AppLanguage::instance()->setMarketId(QStringLiteral("cr")); }
};

} // namespace

TEST(AppLocalizations, PluralFormsFollowEachLanguagesRules)
{
    const struct {
        int count;
        const char *french;
        const char *spanish;
    } cases[] = {
        {0, "Seule 0 photo a pu être ajoutée (max 10).",
         "Solo se pudieron añadir 0 fotos (máx 10)."},
        {1, "Seule 1 photo a pu être ajoutée (max 10).", "Solo se pudo añadir 1 foto (máx 10)."},
        {2, "Seules 2 photos ont pu être ajoutées (max 10).",
         "Solo se pudieron añadir 2 fotos (máx 10)."},
        {1000000, "Seules 1000000 photos ont pu être ajoutées (max 10).",
         "Solo se pudieron añadir 1000000 fotos (máx 10)."},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(fr().galleryAddedPartial(c.count, 10), QString::fromUtf8(c.french));
        EXPECT_EQ(es().galleryAddedPartial(c.count, 10), QString::fromUtf8(c.spanish));
    }
    EXPECT_EQ(pluralCategory(QStringLiteral("fr"), 0), PluralCategory::One);
    EXPECT_EQ(pluralCategory(QStringLiteral("es"), 0), PluralCategory::Other);
    EXPECT_EQ(pluralCategory(QStringLiteral("es"), 1), PluralCategory::One);
}

TEST(AppLocalizations, ExampleMessages)
{
    const QString name = QStringLiteral("Awa");
    EXPECT_EQ(fr().onboardingWelcomeWithName(name), QStringLiteral("Bienvenue, Awa !"));
    EXPECT_EQ(es().onboardingWelcomeWithName(name), QStringLiteral("¡Bienvenido/a, Awa!"));
    EXPECT_EQ(fr().marketContinueWith(QStringLiteral("Costa Rica")),
              QStringLiteral("Continuer avec Costa Rica"));
    EXPECT_EQ(es().marketDetectedBody(QStringLiteral("Costa Rica")),
              QStringLiteral("Detectamos que tu localización corresponde a Costa Rica."));
    EXPECT_TRUE(
        fr().signupConfirmEmailBody(QStringLiteral("a@b.ci"))
            .startsWith(QStringLiteral("Nous avons envoyé un lien de confirmation à a@b.ci. ")));
    EXPECT_EQ(fr().durationMinutes(45), QStringLiteral("45 min"));
    EXPECT_EQ(es().durationHours(2), QStringLiteral("2 h"));
    EXPECT_EQ(fr().durationHoursMinutes(1, 5), QStringLiteral("1 h 05"));
    // A value that looks like a placeholder is inserted as it is.
    EXPECT_EQ(fr().marketContinueWith(QStringLiteral("%1")), QStringLiteral("Continuer avec %1"));
}

TEST(AppLocalizations, LookupByLanguageOnly)
{
    for (const char *locale : {"fr", "fr_CI", "fr_FR", "fr-CI"})
        EXPECT_EQ(lookupAppLocalizations(QLatin1String(locale))->localeName(),
                  QStringLiteral("fr"));
    EXPECT_EQ(lookupAppLocalizations(QStringLiteral("es_CR"))->localeName(), QStringLiteral("es"));
    QString error;
    EXPECT_EQ(lookupAppLocalizations(QStringLiteral("de_DE"), &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("de_DE")));
}

TEST(AppLanguage, TheMarketSwitchesEveryTextAndTheDateLocale)
{
    LanguageScope restore;
    auto *language = AppLanguage::instance();
    language->setMarketId(QStringLiteral("cr"));
    QLabel label;
    AppLocalizationsX::onLanguageChanged(&label, [&label] {
        label.setText(pickText(QStringLiteral("Réessayer"), QStringLiteral("Reintentar")));
    });
    EXPECT_EQ(label.text(), QStringLiteral("Reintentar"));
    EXPECT_EQ(AppLocalizationsX::dateLocale(), QStringLiteral("es_CR"));

    int changes = 0;
    QObject counting; // ends the count before `changes` goes, whatever the scope's restore does
    QObject::connect(language, &AppLanguage::changed, &counting, [&changes] { ++changes; });
    language->setMarketId(QStringLiteral("ci"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(label.text(), QStringLiteral("Réessayer"));
    EXPECT_TRUE(AppLocalizationsX::l10n().isFrench());
    EXPECT_EQ(AppLocalizationsX::dateLocale(), QStringLiteral("fr_FR")); // not fr_CI
    EXPECT_EQ(language->locale(), QLocale(QLocale::French, QLocale::IvoryCoast));

    language->setMarketId(QStringLiteral("ci")); // same market: nothing to do
    EXPECT_EQ(changes, 1);
    language->setMarketId(QStringLiteral("zz")); // any other market is Spanish
    EXPECT_EQ(label.text(), QStringLiteral("Reintentar"));
    EXPECT_EQ(changes, 2);
}

TEST(AppLocalizationsX, DatesInTheMarketsDateLocale)
{
    LanguageScope restore;
    const QDateTime moment(QDate(2024, 1, 5), QTime(14, 30));
    AppLanguage::instance()->setMarketId(QStringLiteral("ci"));
    EXPECT_EQ(AppLocalizationsX::formatDate(moment, QStringLiteral("d MMMM yyyy • HH:mm")),
              QStringLiteral("5 janvier 2024 • 14:30"));
    EXPECT_EQ(AppLocalizationsX::formatDate(QDate(2000, 2, 29), QStringLiteral("EEEE d")),
              QStringLiteral("mardi 29"));
    AppLanguage::instance()->setMarketId(QStringLiteral("cr"));
    EXPECT_EQ(AppLocalizationsX::formatDate(moment, QStringLiteral("d MMMM")),
              QStringLiteral("5 enero"));
    EXPECT_TRUE(AppLocalizationsX::formatDate(QDateTime(), QStringLiteral("d")).isEmpty());
}

TEST(RelativeTime, FrenchAndSpanishPhrases)
{
    const QDateTime now(QDate(2024, 6, 10), QTime(12, 0), Qt::UTC);
    const struct {
        qint64 secondsAgo;
        const char *french;
        const char *spanish;
    } cases[] = {
        {10, "maintenant", "ahora"},
        {60, "il y a 1 minute", "hace 1 minuto"},
        {5 * 60, "il y a 5 minutes", "hace 5 minutos"},
        {3 * 3600 + 59, "il y a 3 heures", "hace 3 horas"},
        {2 * 86400, "il y a 2 jours", "hace 2 días"},
        {-2 * 3600, "dans 2 heures", "dentro de 2 horas"},
    };
    for (const auto &c : cases) {
        const QDateTime moment = now.addSecs(-c.secondsAgo);
        EXPECT_EQ(relativeTime(moment, now, QStringLiteral("fr")), QString::fromUtf8(c.french));
        EXPECT_EQ(relativeTime(moment, now, QStringLiteral("es")), QString::fromUtf8(c.spanish));
    }
}

TEST(AuthErrorL10n, KnownCodesAndTheGenericText)
{
    EXPECT_EQ(AuthErrorL10n::authError(fr(), QStringLiteral("invalid_credentials")),
              QStringLiteral("Email ou mot de passe incorrect."));
    EXPECT_EQ(AuthErrorL10n::authError(es(), QStringLiteral("rate_limit")),
              QStringLiteral("Demasiados intentos. Inténtalo de nuevo más tarde."));
    EXPECT_EQ(AuthErrorL10n::authError(es(), QStringLiteral("teapot")),
              QStringLiteral("Ocurrió un error. Inténtalo de nuevo."));
    EXPECT_EQ(AuthErrorL10n::authError(fr(), QString()),
              QStringLiteral("Une erreur est survenue. Veuillez réessayer."));
}
