#include "apps/pro/l10n/profile/ProfileTexts.h"

#include "apps/pro/l10n/AppLanguage.h"
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/Plural.h"
#include "apps/pro/l10n/common/CommonTexts.h"

namespace brisq::app::profile {

using shared::ProfileText;

QString fieldLabel(ProfileText text)
{
    switch (text) {
    case ProfileText::BusinessName:
        return pickText(QStringLiteral("Nom de l'organisation"),
                        QStringLiteral("Nombre del negocio"));
    case ProfileText::Tagline:
        return pickText(QStringLiteral("Accroche"), QStringLiteral("Eslogan"));
    case ProfileText::Description:
        return pickText(QStringLiteral("Description de l'organisation"),
                        QStringLiteral("Descripción del negocio"));
    case ProfileText::FullAddress:
        return pickText(QStringLiteral("Adresse complète"), QStringLiteral("Dirección completa"));
    case ProfileText::Phone:
        return pickText(QStringLiteral("Téléphone"), QStringLiteral("Teléfono"));
    case ProfileText::GoogleMapsLink:
        return pickText(QStringLiteral("Lien Google Maps"),
                        QStringLiteral("Enlace de Google Maps"));
    case ProfileText::Instagram:
    case ProfileText::PersonalInstagram:
        return QStringLiteral("Instagram");
    case ProfileText::Facebook:
    case ProfileText::PersonalFacebook:
        return QStringLiteral("Facebook");
    case ProfileText::TikTok:
        return QStringLiteral("TikTok");
    case ProfileText::Website:
    case ProfileText::PersonalWebsite:
        return pickText(QStringLiteral("Site web"), QStringLiteral("Sitio web"));
    case ProfileText::WhatsApp:
    case ProfileText::PersonalWhatsApp:
        return QStringLiteral("WhatsApp");
    case ProfileText::FirstName:
        return pickText(QStringLiteral("Prénom"), QStringLiteral("Nombre"));
    case ProfileText::LastName:
        return pickText(QStringLiteral("Nom"), QStringLiteral("Apellido"));
    case ProfileText::PersonalBio:
        return pickText(QStringLiteral("Bio / Description"), QStringLiteral("Bio / Descripción"));
    case ProfileText::PersonalPhone:
        return common::personalPhoneLabel();
    }
    return QString();
}

QString fieldHint(ProfileText text)
{
    switch (text) {
    case ProfileText::Tagline:
        return pickText(QStringLiteral("Une ligne, sous le nom de votre salon"),
                        QStringLiteral("Una línea, debajo del nombre de tu salón"));
    case ProfileText::Description:
        return pickText(
            QStringLiteral(
                "Présentez votre organisation : services phares, ambiance, spécialités…"),
            QStringLiteral("Presenta tu negocio: servicios destacados, ambiente, especialidades…"));
    case ProfileText::GoogleMapsLink:
        return QStringLiteral("https://maps.app.goo.gl/…");
    case ProfileText::Website:
    case ProfileText::PersonalWebsite:
        return QStringLiteral("https://www.example.com");
    case ProfileText::WhatsApp:
    case ProfileText::PersonalWhatsApp:
        return pickText(QStringLiteral("https://wa.me/33612345678"),
                        QStringLiteral("https://wa.me/50688887777"));
    default:
        return QString();
    }
}

QString requiredMessage(const QString &text)
{
    return text.trimmed().isEmpty()
               ? pickText(QStringLiteral("Champ obligatoire"), QStringLiteral("Campo obligatorio"))
               : QString();
}

QString mapsLinkMessage(const QString &text)
{
    const QString link = text.trimmed();
    if (link.isEmpty() || link.startsWith(QLatin1String("http")))
        return QString();
    return pickText(QStringLiteral("Doit commencer par https://"),
                    QStringLiteral("Debe comenzar con https://"));
}

QString chosenCountText(int count)
{
    if (count == 0)
        return pickText(QStringLiteral("Aucune sélectionnée"),
                        QStringLiteral("Ninguna seleccionada"));
    const QString language = AppLanguage::instance()->locale().language() == QLocale::French
                                 ? QStringLiteral("fr")
                                 : QStringLiteral("es");
    const bool one = pluralCategory(language, count) == PluralCategory::One;
    const QString word =
        one ? pickText(QStringLiteral(" sélectionnée"), QStringLiteral(" seleccionada"))
            : pickText(QStringLiteral(" sélectionnées"), QStringLiteral(" seleccionadas"));
    return QString::number(count) + word;
}

QString positionSavedText()
{
    return pickText(QStringLiteral("Position GPS mise à jour"),
                    QStringLiteral("Posición GPS actualizada"));
}

QString noPositionText()
{
    return pickText(QStringLiteral("Localisation impossible. Vérifiez vos autorisations."),
                    QStringLiteral("No se pudo obtener la ubicación. Verifica tus permisos."));
}

QString settingNotSavedText()
{
    return pickText(QStringLiteral("Le changement n'a pas pu être enregistré. Réessayez."),
                    QStringLiteral("No se pudo guardar el cambio. Inténtalo de nuevo."));
}

std::span<const CatalogueText> catalogueTexts()
{
    static const CatalogueText texts[] = {
        {"requiredMessage", [] { return requiredMessage(QStringLiteral("Awa")); }},
        {"mapsLinkMessage", [] { return mapsLinkMessage(QStringLiteral("Awa")); }},
        {"chosenCountText", [] { return chosenCountText(3); }},
        {"positionSavedText", &positionSavedText},
        {"noPositionText", &noPositionText},
        {"settingNotSavedText", &settingNotSavedText},
        {"fieldLabel(BusinessName)", [] { return fieldLabel(shared::ProfileText::BusinessName); }},
        {"fieldLabel(Tagline)", [] { return fieldLabel(shared::ProfileText::Tagline); }},
        {"fieldLabel(Description)", [] { return fieldLabel(shared::ProfileText::Description); }},
        {"fieldLabel(FullAddress)", [] { return fieldLabel(shared::ProfileText::FullAddress); }},
        {"fieldLabel(Phone)", [] { return fieldLabel(shared::ProfileText::Phone); }},
        {"fieldLabel(GoogleMapsLink)",
         [] { return fieldLabel(shared::ProfileText::GoogleMapsLink); }},
        {"fieldLabel(Instagram)", [] { return fieldLabel(shared::ProfileText::Instagram); },
         InBothLanguages::Same},
        {"fieldLabel(Facebook)", [] { return fieldLabel(shared::ProfileText::Facebook); },
         InBothLanguages::Same},
        {"fieldLabel(TikTok)", [] { return fieldLabel(shared::ProfileText::TikTok); },
         InBothLanguages::Same},
        {"fieldLabel(Website)", [] { return fieldLabel(shared::ProfileText::Website); }},
        {"fieldLabel(WhatsApp)", [] { return fieldLabel(shared::ProfileText::WhatsApp); },
         InBothLanguages::Same},
        {"fieldLabel(FirstName)", [] { return fieldLabel(shared::ProfileText::FirstName); }},
        {"fieldLabel(LastName)", [] { return fieldLabel(shared::ProfileText::LastName); }},
        {"fieldLabel(PersonalBio)", [] { return fieldLabel(shared::ProfileText::PersonalBio); }},
        {"fieldLabel(PersonalPhone)",
         [] { return fieldLabel(shared::ProfileText::PersonalPhone); }},
        {"fieldLabel(PersonalInstagram)",
         [] { return fieldLabel(shared::ProfileText::PersonalInstagram); }},
        {"fieldLabel(PersonalFacebook)",
         [] { return fieldLabel(shared::ProfileText::PersonalFacebook); }},
        {"fieldLabel(PersonalWebsite)",
         [] { return fieldLabel(shared::ProfileText::PersonalWebsite); }},
        {"fieldLabel(PersonalWhatsApp)",
         [] { return fieldLabel(shared::ProfileText::PersonalWhatsApp); }},
    };
    return texts;
}

} // namespace brisq::app::profile
