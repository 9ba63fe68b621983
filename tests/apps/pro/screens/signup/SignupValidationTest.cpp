/*
 * Checks `signupFieldError` rule by rule against a table of values and expected messages. The
 * whole table runs once under market ci (French) and once under cr (Spanish), switched through
 * AppLanguage. The market is set back to ci at the end, so later tests start in French.
 */
#include "apps/pro/screens/signup/SignupValidation.h"
#include "apps/pro/l10n/AppLanguage.h"

#include <gtest/gtest.h>

using brisq::app::AppLanguage;
using brisq::app::signupFieldError;
using brisq::app::SignupRule;

namespace {

// One value for one rule and the message expected in each language.
struct RuleCase {
    SignupRule rule;
    QString value;
    QString other; // the password, for the confirmation
    QString fr;    // "" when the value passes
    QString es;
};

} // namespace

TEST(SignupValidationTest, EachRuleAnswersItsMessageInTheLanguageInForce)
{
    // Row i pairs with `requiredRules[i]` and `passing[i]`, so the three arrays must stay in the
    // same order.
    const QString required[][2] = {
        {"Prénom requis", "Nombre requerido"},
        {"Nom requis", "Apellido requerido"},
        {"Nom de l'entreprise requis", "Nombre del negocio requerido"},
        {"Email requis", "Email requerido"},
        {"Adresse requise", "Dirección requerida"},
        {"Lien Google Maps obligatoire", "Enlace de Google Maps obligatorio"}};
    const SignupRule requiredRules[] = {SignupRule::FirstName,    SignupRule::LastName,
                                        SignupRule::BusinessName, SignupRule::Email,
                                        SignupRule::FullAddress,  SignupRule::MapsLink};
    // A value each rule takes: the address and the link have a shape of their own.
    const QString passing[] = {" x ", " x ", " x ", " awa@salon.ci ", " x ",
                               " https://maps.app.goo.gl/x "};
    std::vector<RuleCase> cases;
    // Each required rule gets three cases. An empty value and a blank one both expect the required
    // message, and a padded valid value must pass, so the value is trimmed before both checks.
    for (int i = 0; i < 6; ++i) {
        cases.push_back({requiredRules[i], "", "", required[i][0], required[i][1]});
        cases.push_back({requiredRules[i], "  \t ", "", required[i][0], required[i][1]});
        cases.push_back({requiredRules[i], passing[i], "", "", ""});
    }
    const QString badEmail[] = {"Adresse email invalide", QString::fromUtf8("Dirección de correo inválida")};
    // Respectively: no "@" (twice), no dot after the "@", a space, and nothing before the "@".
    for (const char *email : {"awa", "awa.salon.ci", "awa@salon", "awa @salon.ci", "@salon.ci"})
        cases.push_back({SignupRule::Email, email, "", badEmail[0], badEmail[1]});
    cases.push_back({SignupRule::MapsLink, "pas de lien", "", "Doit commencer par https://",
                     "Debe comenzar con https://"});
    const QString badPhone[] = {"Format invalide", "Formato inválido"};
    // Phones of 7 to 12 ASCII digits pass, spaces between groups included. Six, thirteen, a "+", a
    // hyphen or non-ASCII digits fail. A blank phone gets the format error, unlike the other
    // required fields.
    const std::vector<RuleCase> more{
        {SignupRule::Phone, "", "", "Numéro de téléphone requis", "Número de teléfono requerido"},
        {SignupRule::Phone, "07 07 12 34 56", "", "", ""}, // ten digits in groups
        {SignupRule::Phone, "1234567", "", "", ""},
        {SignupRule::Phone, "123456789012", "", "", ""},
        {SignupRule::Phone, "123456", "", badPhone[0], badPhone[1]},
        {SignupRule::Phone, "1234567890123", "", badPhone[0], badPhone[1]},
        {SignupRule::Phone, "+2250707123456", "", badPhone[0], badPhone[1]},
        {SignupRule::Phone, "0707-123456", "", badPhone[0], badPhone[1]},
        {SignupRule::Phone, "   ", "", badPhone[0], badPhone[1]},
        {SignupRule::Phone, QString::fromUtf8("٠٧٠٧١٢٣٤٥٦"), "", badPhone[0], badPhone[1]},
        {SignupRule::Password, "12345", "", "Au moins 6 caractères", "Al menos 6 caracteres"},
        {SignupRule::Password, "", "", "Au moins 6 caractères", "Al menos 6 caracteres"},
        {SignupRule::Password, "123456", "", "", ""},
        {SignupRule::Password, "      ", "", "", ""}, // as typed: spaces count
        {SignupRule::Confirmation, "secret", "secret", "", ""},
        {SignupRule::Confirmation, "secret1", "secret", "Les mots de passe ne correspondent pas",
         "Las contraseñas no coinciden"},
        {SignupRule::Confirmation, "secret ", "secret", "Les mots de passe ne correspondent pas",
         "Las contraseñas no coinciden"},
        {SignupRule::Region, "", "", "Obligatoire", "Obligatorio"},
        {SignupRule::Region, "Abidjan", "", "", ""},
    };
    cases.insert(cases.end(), more.begin(), more.end());

    for (const char *market : {"ci", "cr"}) {
        AppLanguage::instance()->setMarketId(QString::fromLatin1(market));
        const bool french = QString::fromLatin1(market) == "ci";
        for (const RuleCase &c : cases) {
            EXPECT_EQ(signupFieldError(c.rule, c.value, c.other), french ? c.fr : c.es)
                << "rule " << int(c.rule) << " value '" << c.value.toStdString() << "' market "
                << market;
        }
    }
    // Restores ci for the tests that run after this one.
    AppLanguage::instance()->setMarketId(QStringLiteral("ci"));
}
