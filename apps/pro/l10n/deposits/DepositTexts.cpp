/*
 * Supplies the deposit screens' wording by handing each French and Spanish version to pickText,
 * and shapes instants and counts through AppLocalizationsX. momentText writes an instant as a
 * day-and-month part and a time part around a separator the caller chooses, and clientDeadlineText
 * builds on it. appointmentInstant reads a stored instant out of an appointment map for callers
 * that need one. catalogueTexts names every text with a function that builds it, feeding sample
 * arguments to those that take one.
 */
#include "apps/pro/l10n/deposits/DepositTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "shared_lib/booking/AppointmentDetails.h"
#include "shared_lib/utils/StoredInstant.h"

namespace brisq::app::deposits {

// The instant is formatted twice and the parts are joined, so the separator sits between date and
// time; HH:mm is zero-padded on a 24-hour clock, so five past nine in the evening prints 21:05.
QString momentText(const QDateTime &instant, const QString &separator)
{
    return AppLocalizationsX::formatInstant(instant, QStringLiteral("d MMM")) + separator +
           AppLocalizationsX::formatInstant(instant, QStringLiteral("HH:mm"));
}

std::optional<QDateTime> appointmentInstant(const QVariantMap &appointment,
                                            QLatin1StringView column)
{
    // appointmentValue fetches the column's value and storedInstant turns it into an instant,
    // which gives an empty result when the value cannot be read.
    return shared::storedInstant(shared::appointmentValue(appointment, column));
}

QString clientDeadlineText(const std::optional<QDateTime> &deadline)
{
    // Without a deadline the text falls back to the shared deposit label instead of a sentence.
    if (!deadline)
        return common::depositLabel();
    const QString moment = momentText(*deadline, QStringLiteral(" · "));
    return pickText(QStringLiteral("Le client a jusqu'au "),
                    QStringLiteral("El cliente tiene hasta el ")) +
           moment;
}

QString urgentBannerText(int count)
{
    const QString n = QString::number(count);
    // The singular forms spell the count out in words, so n is spliced only into the plural forms;
    // plural receives the count with a French and a Spanish singular-plural pair.
    const QString proofs = AppLocalizationsX::l10n().plural(
        count,
        {QStringLiteral("Un justificatif de paiement attend votre réponse pour un rendez-vous "
                        "dans moins de 24h."),
         n + QStringLiteral(" justificatifs de paiement attendent votre réponse pour des "
                            "rendez-vous dans moins de 24h.")},
        {QStringLiteral("Hay un comprobante de pago esperando tu respuesta para una cita en "
                        "menos de 24h."),
         QStringLiteral("Hay ") + n +
             QStringLiteral(" comprobantes de pago esperando tu respuesta para citas en menos de "
                            "24h.")});
    // The instruction is appended after the count sentence, with its own leading space, whatever
    // the count.
    return proofs + pickText(QStringLiteral(" Validez ou refusez chacun pour continuer."),
                             QStringLiteral(" Valida o rechaza cada uno para continuar."));
}

ui::InputRequest rejectionReasonRequest()
{
    ui::InputRequest request;
    request.title =
        pickText(QStringLiteral("Motif du refus"), QStringLiteral("Motivo del rechazo"));
    request.placeholder = pickText(QStringLiteral("Expliquez pourquoi le justificatif est refusé…"),
                                   QStringLiteral("Explica por qué se rechaza el comprobante…"));
    // The confirm and cancel buttons reuse the common refuse and cancel labels.
    request.confirmLabel = common::refuseLabel();
    request.cancelLabel = common::cancelLabel();
    return request;
}

QString noDepositInProgressText()
{
    return pickText(QStringLiteral("Aucun acompte en cours"),
                    QStringLiteral("Ningún depósito en curso"));
}

QString toCheckSection()
{
    return pickText(QStringLiteral("À vérifier"), QStringLiteral("Por revisar"));
}

QString awaitingClientSection()
{
    return pickText(QStringLiteral("En attente du client"),
                    QStringLiteral("En espera del cliente"));
}

QString answerRequiredLabel()
{
    return pickText(QStringLiteral("Réponse requise"), QStringLiteral("Respuesta requerida"));
}

std::span<const CatalogueText> catalogueTexts()
{
    // Function-local static: the array is built once and the returned span points into it, so the
    // span stays valid for the whole run; clientDeadlineText has two entries so that both of its
    // branches can be read.
    static const CatalogueText texts[] = {
        {"momentText",
         [] {
             return momentText(QDateTime(QDate(2026, 3, 14), QTime(9, 30)), QStringLiteral("Awa"));
         }},
        {"urgentBannerText", [] { return urgentBannerText(3); }},
        {"clientDeadlineText",
         [] { return clientDeadlineText(QDateTime(QDate(2026, 3, 14), QTime(9, 30))); }},
        {"clientDeadlineText(none)", [] { return clientDeadlineText(std::nullopt); }},
        {"noDepositInProgressText", &noDepositInProgressText},
        {"toCheckSection", &toCheckSection},
        {"awaitingClientSection", &awaitingClientSection},
        {"answerRequiredLabel", &answerRequiredLabel},
    };
    return texts;
}

} // namespace brisq::app::deposits
