/*
 * Turns one sign-up form value into the message shown under its field, or an empty text when the
 * value passes. signupFieldError dispatches on the rule. The name and address rules go through
 * required, which tests the trimmed value. The phone and e-mail rules go through their own
 * helpers. The maps link goes first through required and then through the profile's link rule.
 * Password length and the confirmation's equality look at the value exactly as typed, untrimmed.
 */
#include "apps/pro/screens/signup/SignupValidation.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/profile/ProfileTexts.h"
#include "apps/pro/l10n/signup/SignupTexts.h"

#include <QRegularExpression>

namespace brisq::app {

namespace {

QString required(const QString &value, const QString &fr, const QString &es)
{
    // Only the emptiness test is trimmed: a value with spaces around it passes as it stands, and "
    // " fails. pickText chooses between the two given messages.
    return value.trimmed().isEmpty() ? pickText(fr, es) : QString();
}

QString phoneError(const QString &value)
{
    // An empty value gets the "required" message. A value of spaces only goes on, compacts to ""
    // and fails the digit pattern instead.
    if (value.isEmpty())
        return signuptext::phoneRequiredText();
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    // ASCII digits only: other scripts' digits are no dialable number.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{7,12}$"));
    // Example: "07 12 34 56" compacts to "07123456", eight digits, and passes. "+225 0712" keeps
    // its "+" and fails.
    QString compact = value;
    compact.remove(whiteSpace);
    if (!digits.match(compact).hasMatch())
        return signuptext::invalidFormatText();
    return {};
}

// A name, "@", and a domain with a dot: the shape the authentication server accepts, told
// here rather than as its generic refusal.
QString emailError(const QString &value)
{
    // Trimmed first, so spaces pasted around the address don't fail the shape test.
    const QString email = value.trimmed();
    if (email.isEmpty())
        return signuptext::emailRequiredText();
    static const QRegularExpression shape(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"));
    if (!shape.match(email).hasMatch())
        return common::invalidEmailText();
    return {};
}

} // namespace

QString signupFieldError(SignupRule rule, const QString &value, const QString &other)
{
    switch (rule) {
    case SignupRule::FirstName:
        return required(value, QStringLiteral("Prénom requis"), QStringLiteral("Nombre requerido"));
    case SignupRule::LastName:
        return required(value, QStringLiteral("Nom requis"), QStringLiteral("Apellido requerido"));
    case SignupRule::BusinessName:
        return required(value, QStringLiteral("Nom de l'entreprise requis"),
                        QStringLiteral("Nombre del negocio requerido"));
    case SignupRule::Phone:
        return phoneError(value);
    case SignupRule::Email:
        return emailError(value);
    case SignupRule::Password:
        // Counts UTF-16 units of the untrimmed text, so "abc   " (six units) passes.
        return value.size() < 6 ? common::atLeastSixCharactersText() : QString();
    case SignupRule::Confirmation:
        // Exact, case-sensitive comparison. An empty password with an empty confirmation passes
        // this rule.
        return value != other ? common::passwordsDifferText() : QString();
    case SignupRule::Region:
        return value.isEmpty() ? common::requiredLabel() : QString();
    case SignupRule::FullAddress:
        return required(value, QStringLiteral("Adresse requise"),
                        QStringLiteral("Dirección requerida"));
    case SignupRule::MapsLink: {
        // The profile's own rule on the link too, so the profile never refuses what sign-up
        // took.
        const QString missing = required(value, QStringLiteral("Lien Google Maps obligatoire"),
                                         QStringLiteral("Enlace de Google Maps obligatorio"));
        // The profile's link check only runs once the value is known not to be blank.
        return missing.isEmpty() ? profile::mapsLinkMessage(value) : missing;
    }
    }
    return {};
}

} // namespace brisq::app
