#include "apps/pro/l10n/sharing/ShareSheetTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "shared_lib/constants/CatalogueTables.h"

namespace brisq::app::share_sheet_text {

namespace svc = shared::tables::services;

QString dayLabel(QDate day)
{
    return AppLocalizationsX::formatDate(day, QStringLiteral("EEEE d MMMM yyyy"));
}

QString noSlotsOn(const QString &dayLabel)
{
    return pickText(QStringLiteral("Aucun créneau disponible le "),
                    QStringLiteral("Sin horarios disponibles el ")) +
           dayLabel;
}

QString slotCount(int count)
{
    return QString::number(count) +
           AppLocalizationsX::l10n().plural(
               count,
               {QStringLiteral(" créneau disponible"), QStringLiteral(" créneaux disponibles")},
               {QStringLiteral(" horario disponible"), QStringLiteral(" horarios disponibles")});
}

QString slotsUnreadable()
{
    return pickText(QStringLiteral("Les créneaux n'ont pas pu être lus. Réessayez."),
                    QStringLiteral("No se pudieron leer los horarios. Inténtalo de nuevo."));
}

QString defaultBusinessName()
{
    return pickText(QStringLiteral("Mon organisation"), QStringLiteral("Mi negocio"));
}

QString serviceLabel(const shared::ShareSlotRequest &request)
{
    if (!request.service)
        return pickText(QStringLiteral("Tous les services"), QStringLiteral("Todos los servicios"));
    const QString name = request.service->value(svc::col::name).toString();
    return name.isEmpty() ? common::serviceLabel() : name;
}

QString providerLabel(const shared::AvailabilityShareContext &context,
                      const shared::AvailabilityShareChoice &choice, const QString &ownName,
                      const QString &businessName)
{
    if (!context.role.isOwner) {
        return ownName.isEmpty() ? common::employeeLabel() : ownName;
    }
    if (const std::optional<shared::ShareProvider> provider =
            shared::chosenProvider(context, choice)) {
        if (!provider->fullName.isEmpty())
            return provider->fullName;
        return businessName.isEmpty() ? common::organisationLabel() : businessName;
    }
    return businessName.isEmpty() ? defaultBusinessName() : businessName;
}

QString labelOf(const shared::ShareLabel &label)
{
    return pickText(label.fr, label.es);
}

QString decorationLabel(const QString &id)
{
    namespace deco = shared::decoration;
    struct Entry {
        const QString &id;
        const char *fr;
        const char *es;
    };
    static const Entry entries[] = {
        {deco::circles, "Cercles", "Círculos"},   {deco::glow, "Halo", "Halo"},
        {deco::ring, "Anneaux", "Anillos"},       {deco::frame, "Cadre", "Marco"},
        {deco::grid, "Grille", "Cuadrícula"},     {deco::mesh, "Prisme", "Prisma"},
        {deco::waves, "Vagues", "Ondas"},         {deco::dots, "Points", "Puntos"},
        {deco::gradient, "Dégradé", "Degradado"}, {deco::leaf, "Feuille", "Hoja"},
        {deco::flower, "Fleur", "Flor"},
    };
    for (const Entry &entry : entries) {
        if (entry.id == id)
            return pickText(QString::fromUtf8(entry.fr), QString::fromUtf8(entry.es));
    }
    return pickText(QStringLiteral("Épuré"), QStringLiteral("Limpio"));
}

QString sampleService()
{
    return pickText(QStringLiteral("Coupe & Brushing"), QStringLiteral("Corte y peinado"));
}

QString sampleProvider()
{
    return QStringLiteral("Awa");
}

QString shareText(const QString &dayLabel, const QString &providerLabel)
{
    return pickText(QStringLiteral("Disponibilités du "), QStringLiteral("Disponibilidades del ")) +
           dayLabel + QStringLiteral(" - ") + providerLabel;
}

std::span<const CatalogueText> catalogueTexts()
{
    static const CatalogueText texts[] = {
        {"noSlotsOn", [] { return noSlotsOn(QStringLiteral("Awa")); }},
        {"slotCount", [] { return slotCount(3); }},
        {"slotsUnreadable", &slotsUnreadable},
        {"defaultBusinessName", &defaultBusinessName},
        {"decorationLabel", [] { return decorationLabel(QStringLiteral("Awa")); }},
        {"sampleService", &sampleService},
        {"sampleProvider", &sampleProvider},
        {"shareText", [] { return shareText(QStringLiteral("Awa"), QStringLiteral("Awa")); }},
    };
    return texts;
}

} // namespace brisq::app::share_sheet_text
