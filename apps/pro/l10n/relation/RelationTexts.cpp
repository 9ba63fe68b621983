/*
 * Produces the strings of the relation screen, covering targeted offers and reserved slots, and
 * the messages shown when an outreach is refused. Each function returns the French or Spanish form
 * through pickText. A few labels are taken from the common texts, and dates go through
 * AppLocalizationsX, so their wording and formatting match other screens. Counted phrases pass
 * through byCount, which gives zero its own sentence and fills %1 only for counts other than 0 and
 * 1. catalogueTexts lists every function under its own name and calls those that take arguments
 * with fixed values, so the whole set can be read without a live screen.
 */
#include "apps/pro/l10n/relation/RelationTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"

namespace brisq::app::relation {

namespace {

// The product name is spliced between translated fragments instead of being written into each one,
// so both sentences of blindNoticeText carry the same name.
const QString kProduct = QStringLiteral("Brisqueval");

// The zero, one or other form; both languages give 0 a form of its own here.
QString byCount(int count, const QString &frZero, const QString &frOne, const QString &frOther,
                const QString &esZero, const QString &esOne, const QString &esOther)
{
    // The zero and one forms are used as written, with no %1 filled. For example,
    // audienceSizeText(0) gives the "nobody yet" sentence and never "0 personnes".
    if (count == 0)
        return pickText(frZero, esZero);
    if (count == 1)
        return pickText(frOne, esOne);
    // Every other count, negatives included, takes the plural form with %1 filled: 3 gives "3
    // personnes" or "3 personas".
    return pickText(frOther, esOther).arg(count);
}

} // namespace

QString relationTitle()
{
    // Reuses the shared communicate label so the screen title matches wherever that label appears
    // elsewhere.
    return common::communicateLabel();
}

QString offerTabLabel()
{
    return pickText(QStringLiteral("Offre ciblée"), QStringLiteral("Oferta dirigida"));
}

QString slotTabLabel()
{
    return pickText(QStringLiteral("Créneau réservé"), QStringLiteral("Espacio reservado"));
}

QString blindNoticeText()
{
    return pickText(QStringLiteral("Vous choisissez une porte, jamais des personnes. ") + kProduct +
                        QStringLiteral(" ne vous montre aucune coordonnée, et n'envoie ni SMS ni "
                                       "WhatsApp : tout se passe dans l'application."),
                    QStringLiteral("Eliges una puerta, nunca personas. ") + kProduct +
                        QStringLiteral(" no te muestra ningún dato de contacto y no envía SMS ni "
                                       "WhatsApp: todo ocurre dentro de la aplicación."));
}

QString audienceHeading()
{
    return pickText(QStringLiteral("Qui la reçoit"), QStringLiteral("Quién la recibe"));
}

QString reservedForHeading()
{
    return pickText(QStringLiteral("Réservé à"), QStringLiteral("Reservado a"));
}

QString favoritesPillLabel()
{
    return pickText(QStringLiteral("Mes favoris"), QStringLiteral("Mis favoritos"));
}

QString tierPillLabel()
{
    return pickText(QStringLiteral("Un palier de fidélité"),
                    QStringLiteral("Un nivel de fidelidad"));
}

QString tierChipLabel(const QString &tierLabel)
{
    // There is no pickText here. The tier label arrives already worded and only " +" is appended,
    // so the result does not change with the language.
    return tierLabel + QStringLiteral(" +");
}

QString noTiersHint()
{
    return pickText(
        QStringLiteral("Configurez des paliers dans votre programme de fidélité pour cibler par "
                       "grade."),
        QStringLiteral("Configura niveles en tu programa de fidelidad para segmentar por grado."));
}

QString audienceAdvice()
{
    return pickText(QStringLiteral("Pour remplir un creux, ciblez large. Pour privilégier, "
                                   "ciblez haut : viser un palier écarte précisément vos "
                                   "nouveaux clients."),
                    QStringLiteral("Para llenar un hueco, apunta amplio. Para privilegiar, apunta "
                                   "alto: un nivel deja fuera justamente a tus clientes nuevos."));
}

QString audienceSizeText(std::optional<int> size)
{
    // An unknown size shows an em dash in either language. A known 0 goes to the zero sentence
    // instead.
    if (!size)
        return QStringLiteral("—");
    return byCount(*size, QStringLiteral("personne pour l’instant"), QStringLiteral("1 personne"),
                   QStringLiteral("%1 personnes"), QStringLiteral("nadie por ahora"),
                   QStringLiteral("1 persona"), QStringLiteral("%1 personas"));
}

QString titleFieldLabel()
{
    return pickText(QStringLiteral("Titre"), QStringLiteral("Título"));
}

QString messageFieldLabel()
{
    return pickText(QStringLiteral("Message"), QStringLiteral("Mensaje"));
}

QString validityText(int days)
{
    // days fills %1 as given: 3 gives "Validité de l'offre : 3 jours".
    return pickText(QStringLiteral("Validité de l'offre : %1 jours"),
                    QStringLiteral("Validez de la oferta: %1 días"))
        .arg(days);
}

QString sendLabel()
{
    return common::sendLabel();
}

QString quotaNote()
{
    // Two translated sentences are joined by a single space. The quota figures of 4 sends over 30
    // days are literal text here, so they must stay in step with quotaReachedText.
    return pickText(QStringLiteral("L'écart vient du réglage de chaque client : ce qui n'a pas "
                                   "sonné l'attend quand même dans son onglet."),
                    QStringLiteral("La diferencia viene del ajuste de cada cliente: lo que no "
                                   "sonó lo espera igual en su pestaña.")) +
           QLatin1Char(' ') +
           pickText(QStringLiteral("4 envois au plus sur 30 jours."),
                    QStringLiteral("4 envíos como máximo en 30 días."));
}

QString historyHeading()
{
    return pickText(QStringLiteral("Derniers envois"), QStringLiteral("Últimos envíos"));
}

QString historyTime(const QDateTime &sentAt)
{
    // An invalid timestamp yields an empty string instead of being handed to the formatter.
    if (!sentAt.isValid())
        return QString();
    return AppLocalizationsX::formatInstant(sentAt, QStringLiteral("d MMM y HH:mm"));
}

QString historyCounts(int pushed, int recipients)
{
    // Only numbers and a slash, with no words, so the output is the same in both languages and
    // needs no pickText.
    return QStringLiteral("%1 / %2").arg(pushed).arg(recipients);
}

QString campaignSentText(const shared::CampaignResult &result)
{
    // %1 takes recipients and %2 takes pushed, so 12 recipients with 3 pushed reads "12 personnes
    // touchées, 3 prévenues tout de suite."
    return pickText(QStringLiteral("%1 personnes touchées, %2 prévenues tout de suite."),
                    QStringLiteral("%1 personas alcanzadas, %2 avisadas de inmediato."))
        .arg(result.recipients)
        .arg(result.pushed);
}

QString slotIntroText()
{
    return pickText(QStringLiteral("Ouvrez un créneau à vos meilleurs clients avant tout le "
                                   "monde. L'avantage ne vous coûte rien et se ressent plus "
                                   "qu'une remise."),
                    QStringLiteral("Abre un espacio a tus mejores clientes antes que a nadie. La "
                                   "ventaja no te cuesta nada y se siente más que un descuento."));
}

QString dateRowLabel()
{
    return pickText(QStringLiteral("Date"), QStringLiteral("Fecha"));
}

QString startRowLabel()
{
    return common::startLabel();
}

QString endRowLabel()
{
    return QStringLiteral("Fin");
}

QString dayText(const QDate &day)
{
    return AppLocalizationsX::formatDate(day, QStringLiteral("EEE d MMM y"));
}

QString timeText(const QTime &time)
{
    // Uses a fixed 24-hour pattern instead of the localized formatter, so 9:30 gives "09:30" in
    // both languages.
    return time.toString(QStringLiteral("HH:mm"));
}

QString openingDelayText(int hours)
{
    const QString lead =
        pickText(QStringLiteral("Ouvrir à tous après"), QStringLiteral("Abrir a todos después de"));
    // Zero or negative hours take the "never" branch. Any positive count is appended with an " h"
    // suffix: 3 gives "Ouvrir à tous après 3 h".
    if (hours <= 0)
        return lead + QStringLiteral(" — ") +
               pickText(QStringLiteral("Jamais"), QStringLiteral("Nunca"));
    return lead + QStringLiteral(" %1 h").arg(hours);
}

QString notifyLabel()
{
    return pickText(QStringLiteral("Prévenir les personnes concernées"),
                    QStringLiteral("Avisar a las personas incluidas"));
}

QString reserveLabel()
{
    return pickText(QStringLiteral("Réserver ce créneau"), QStringLiteral("Reservar este espacio"));
}

QString slotCreatedText(int notified)
{
    // notified 0 takes byCount's full zero sentence, so the result reads "Créneau réservé.
    // Personne n’a été prévenu."
    const QString told = byCount(
        notified, QStringLiteral("Personne n’a été prévenu"), QStringLiteral("1 personne prévenue"),
        QStringLiteral("%1 personnes prévenues"), QStringLiteral("No se avisó a nadie"),
        QStringLiteral("1 persona avisada"), QStringLiteral("%1 personas avisadas"));
    return pickText(QStringLiteral("Créneau réservé. "), QStringLiteral("Espacio reservado. ")) +
           told + QLatin1Char('.');
}

QString quotaReachedText()
{
    return pickText(QStringLiteral("Plafond atteint : 4 envois sur 30 jours."),
                    QStringLiteral("Límite alcanzado: 4 envíos en 30 días."));
}

QString campaignFailureText(std::optional<shared::RelationRefusal> refusal)
{
    // Comparing the optional with an enumerator is false when the optional is empty, so nullopt
    // falls through to the generic failure. AlreadyOffered and StartsInPast also reach the generic
    // failure here, because this function gives them no message of their own.
    if (refusal == shared::RelationRefusal::QuotaReached)
        return quotaReachedText();
    if (refusal == shared::RelationRefusal::Empty)
        return pickText(QStringLiteral("Un titre et un message sont nécessaires."),
                        QStringLiteral("Hacen falta un título y un mensaje."));
    return pickText(QStringLiteral("L'envoi a échoué."), QStringLiteral("No se pudo enviar."));
}

QString slotFailureText(std::optional<shared::RelationRefusal> refusal)
{
    if (refusal == shared::RelationRefusal::QuotaReached)
        return quotaReachedText();
    // Empty has no slot message of its own and, like nullopt, ends at the generic failure.
    if (refusal == shared::RelationRefusal::AlreadyOffered)
        return pickText(QStringLiteral("Ce créneau est déjà réservé."),
                        QStringLiteral("Este espacio ya está reservado."));
    if (refusal == shared::RelationRefusal::StartsInPast)
        return pickText(QStringLiteral("Ce créneau commence dans le passé."),
                        QStringLiteral("Este espacio empieza en el pasado."));
    return pickText(QStringLiteral("L'envoi a échoué."), QStringLiteral("No se pudo enviar."));
}

std::span<const CatalogueText> catalogueTexts()
{
    // The function-local static array is built once and lives for the whole program, so the
    // returned span never dangles. Both failure functions are listed for all four refusals and for
    // nullopt, so each branch, generic fallback included, appears in the catalogue. The entries
    // marked Same are the ones whose output does not pass through pickText.
    static const CatalogueText texts[] = {
        {"relationTitle", &relationTitle},
        {"offerTabLabel", &offerTabLabel},
        {"slotTabLabel", &slotTabLabel},
        {"blindNoticeText", &blindNoticeText},
        {"audienceHeading", &audienceHeading},
        {"reservedForHeading", &reservedForHeading},
        {"favoritesPillLabel", &favoritesPillLabel},
        {"tierPillLabel", &tierPillLabel},
        {"tierChipLabel", [] { return tierChipLabel(QStringLiteral("Awa")); },
         InBothLanguages::Same},
        {"noTiersHint", &noTiersHint},
        {"audienceAdvice", &audienceAdvice},
        {"audienceSizeText", [] { return audienceSizeText(3); }},
        {"titleFieldLabel", &titleFieldLabel},
        {"messageFieldLabel", &messageFieldLabel},
        {"validityText", [] { return validityText(3); }},
        {"sendLabel", &sendLabel},
        {"quotaNote", &quotaNote},
        {"historyHeading", &historyHeading},
        {"historyTime", [] { return historyTime(QDateTime(QDate(2026, 3, 14), QTime(9, 30))); }},
        {"historyCounts", [] { return historyCounts(3, 3); }, InBothLanguages::Same},
        {"slotIntroText", &slotIntroText},
        {"dateRowLabel", &dateRowLabel},
        {"startRowLabel", &startRowLabel},
        {"endRowLabel", &endRowLabel, InBothLanguages::Same},
        {"dayText", [] { return dayText(QDate(2026, 3, 14)); }},
        {"timeText", [] { return timeText(QTime(9, 30)); }, InBothLanguages::Same},
        {"openingDelayText", [] { return openingDelayText(3); }},
        {"notifyLabel", &notifyLabel},
        {"reserveLabel", &reserveLabel},
        {"slotCreatedText", [] { return slotCreatedText(3); }},
        {"quotaReachedText", &quotaReachedText},
        {"campaignFailureText(QuotaReached)",
         [] { return campaignFailureText(shared::RelationRefusal::QuotaReached); }},
        {"campaignFailureText(Empty)",
         [] { return campaignFailureText(shared::RelationRefusal::Empty); }},
        {"campaignFailureText(AlreadyOffered)",
         [] { return campaignFailureText(shared::RelationRefusal::AlreadyOffered); }},
        {"campaignFailureText(StartsInPast)",
         [] { return campaignFailureText(shared::RelationRefusal::StartsInPast); }},
        {"slotFailureText(QuotaReached)",
         [] { return slotFailureText(shared::RelationRefusal::QuotaReached); }},
        {"slotFailureText(Empty)", [] { return slotFailureText(shared::RelationRefusal::Empty); }},
        {"slotFailureText(AlreadyOffered)",
         [] { return slotFailureText(shared::RelationRefusal::AlreadyOffered); }},
        {"slotFailureText(StartsInPast)",
         [] { return slotFailureText(shared::RelationRefusal::StartsInPast); }},
        {"campaignFailureText(none)", [] { return campaignFailureText(std::nullopt); }},
        {"slotFailureText(none)", [] { return slotFailureText(std::nullopt); }},
    };
    return texts;
}

} // namespace brisq::app::relation
