#include "apps/pro/l10n/services/ServiceTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/FailureTexts.h"
#include "apps/pro/l10n/availability/AvailabilityTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "platform/backend_client/common/BackendError.h"
#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/booking/OpeningHours.h"
#include "shared_lib/booking/StoredValues.h"
#include "shared_lib/catalogue/CatalogueErrors.h"
#include "shared_lib/constants/CatalogueTables.h"

#include <algorithm>

namespace brisq::app::services {

namespace {

namespace svc = shared::tables::services;

} // namespace

QString requiredWord()
{
    return common::requiredLabel();
}

QString optionalWord()
{
    return common::optionalLabel();
}

QString cancelWord()
{
    return common::cancelLabel();
}

QString addWord()
{
    return common::addLabel();
}

QString saveWord()
{
    return common::saveLabel();
}

QString fieldProblemMessage(shared::FieldProblem problem)
{
    switch (problem) {
    case shared::FieldProblem::Required:
        return requiredWord();
    case shared::FieldProblem::NotAnAmount:
        return pickText(QStringLiteral("Montant invalide (ex. 12,50 ou 1 500)"),
                        QStringLiteral("Monto inválido (ej. 12,50 o 1 500)"));
    case shared::FieldProblem::NotAboveMinimum:
        return pickText(QStringLiteral("Doit être > min"), QStringLiteral("Debe ser > mín"));
    case shared::FieldProblem::PercentOutOfRange:
        return pickText(QStringLiteral("Entrez un pourcentage entre 1 et 100"),
                        QStringLiteral("Ingresa un porcentaje entre 1 y 100"));
    case shared::FieldProblem::DepositNotPositive:
        return pickText(QStringLiteral("Le montant de l'acompte doit être supérieur à 0"),
                        QStringLiteral("El monto del anticipo debe ser mayor que 0"));
    }
    return {};
}

QString draftProblemMessage(const shared::DraftProblem &problem)
{
    switch (problem.problem) {
    case shared::ServiceProblem::FieldInvalid:
        return {};
    case shared::ServiceProblem::DurationTooShort:
        return pickText(QStringLiteral("La durée du service doit être d'au moins 5 minutes."),
                        QStringLiteral("La duración del servicio debe ser de al menos 5 minutos."));
    case shared::ServiceProblem::DepositWithoutPaymentMeans:
        return pickText(
            QStringLiteral("Ajoutez au moins un moyen de paiement (numéro ou lien de paiement par "
                           "carte) pour demander un acompte."),
            QStringLiteral("Agrega al menos un medio de pago (número o enlace de pago con "
                           "tarjeta) para solicitar un anticipo."));
    case shared::ServiceProblem::NoWeekday:
        return pickText(QStringLiteral("Sélectionnez au moins un jour"),
                        QStringLiteral("Seleccione al menos un día"));
    case shared::ServiceProblem::DayClosesBeforeOpening: {
        const auto day =
            std::find(shared::weekdayKeys.begin(), shared::weekdayKeys.end(), problem.weekday);
        const shared::WeekFault fault{int(day - shared::weekdayKeys.begin()),
                                      shared::DayProblem::CloseNotAfterOpen};
        return availability::weekFaultMessage(fault);
    }
    case shared::ServiceProblem::ThresholdAbovePlaces:
        return pickText(QStringLiteral("Le seuil d'alerte ne peut pas dépasser les places par "
                                       "créneau."),
                        QStringLiteral("El umbral de alerta no puede superar las plazas por "
                                       "horario."));
    }
    return {};
}

QString saveFailureMessage(const std::exception_ptr &failure)
{
    if (const auto *refused = backend::detail::failureAs<shared::ServiceRefusedError>(failure)) {
        if (refused->problem().problem != shared::ServiceProblem::FieldInvalid)
            return draftProblemMessage(refused->problem());
    }
    if (shared::refusalOf(failure))
        return asSentence(failureReason(failure));
    return common::errorPrefix() + failureReason(failure);
}

QString servicePriceText(const QVariantMap &service)
{
    const QString type = shared::detail::storedText(service.value(svc::legacy::priceType))
                             .value_or(QString(svc::price_type::fixed));
    const PriceKind kind = type == svc::price_type::from    ? PriceKind::From
                           : type == svc::price_type::range ? PriceKind::Range
                                                            : PriceKind::Fixed;
    return app::servicePriceText(
        kind, shared::detail::storedNumber(service.value(svc::legacy::price)),
        shared::detail::storedNumber(service.value(svc::legacy::priceMin)),
        shared::detail::storedNumber(service.value(svc::legacy::priceMax)));
}

QString serviceNameText(const QVariantMap &service)
{
    const QString name =
        shared::detail::storedText(service.value(svc::legacy::name)).value_or(QString());
    return name.isEmpty()
               ? pickText(QStringLiteral("Service sans nom"), QStringLiteral("Servicio sin nombre"))
               : name;
}

QString weekdayShortName(int index)
{
    return availability::weekdayName(index).left(3);
}

std::span<const CatalogueText> catalogueTexts()
{
    static const CatalogueText texts[] = {
        {"requiredWord", &requiredWord},
        {"optionalWord", &optionalWord},
        {"cancelWord", &cancelWord},
        {"addWord", &addWord},
        {"saveWord", &saveWord},
        {"weekdayShortName", [] { return weekdayShortName(3); }},
        {"fieldProblemMessage(Required)",
         [] { return fieldProblemMessage(shared::FieldProblem::Required); }},
        {"fieldProblemMessage(NotAnAmount)",
         [] { return fieldProblemMessage(shared::FieldProblem::NotAnAmount); }},
        {"fieldProblemMessage(NotAboveMinimum)",
         [] { return fieldProblemMessage(shared::FieldProblem::NotAboveMinimum); }},
        {"fieldProblemMessage(PercentOutOfRange)",
         [] { return fieldProblemMessage(shared::FieldProblem::PercentOutOfRange); }},
        {"fieldProblemMessage(DepositNotPositive)",
         [] { return fieldProblemMessage(shared::FieldProblem::DepositNotPositive); }},
    };
    return texts;
}

} // namespace brisq::app::services
