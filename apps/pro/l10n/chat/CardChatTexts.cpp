/*
 * Builds the appointment chat's ChatStrings structure and its quick-reply list. Each text is
 * passed to pickText as a French form followed by a Spanish form, and the catalogue can read every
 * one of them by key. The send, cancel and retry labels come from common, so changing them there
 * also changes the chat. Nothing is cached: every call rebuilds the texts in whichever language is
 * in force at that moment.
 */
#include "apps/pro/l10n/chat/CardChatTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"

namespace brisq::app {

// Each call fills a fresh structure, so a caller that keeps the result must call again after a
// language change to get the new words.
shared::ChatStrings buildChatStrings()
{
    shared::ChatStrings s;
    s.inputHint =
        pickText(QStringLiteral("Écrire un message…"), QStringLiteral("Escribe un mensaje…"));
    s.sendLabel = common::sendLabel();
    s.attachPhoto =
        pickText(QStringLiteral("Joindre une photo"), QStringLiteral("Adjuntar una foto"));
    s.photoLabel = pickText(QStringLiteral("Photo"), QStringLiteral("Foto"));
    s.archivedNotice = pickText(QStringLiteral("Conversation archivée (lecture seule)"),
                                QStringLiteral("Conversación archivada (solo lectura)"));
    s.closedNotice = pickText(QStringLiteral("La messagerie est fermée pour ce rendez-vous."),
                              QStringLiteral("Los mensajes están cerrados para esta cita."));
    s.rateLimited = pickText(QStringLiteral("Limite de messages atteinte, réessayez plus tard."),
                             QStringLiteral("Límite de mensajes alcanzado, inténtalo más tarde."));
    s.photoLimit = pickText(QStringLiteral("Limite de photos atteinte."),
                            QStringLiteral("Límite de fotos alcanzado."));
    s.reportTitle =
        pickText(QStringLiteral("Signaler ce message"), QStringLiteral("Denunciar este mensaje"));
    s.reportReasonHint =
        pickText(QStringLiteral("Motif (optionnel)"), QStringLiteral("Motivo (opcional)"));
    s.reportSent =
        pickText(QStringLiteral("Signalement envoyé."), QStringLiteral("Denuncia enviada."));
    s.sendFailed = pickText(QStringLiteral("Impossible d'envoyer le message."),
                            QStringLiteral("No se pudo enviar el mensaje."));
    s.cancelLabel = common::cancelLabel();
    s.emptyThread = pickText(QStringLiteral("Aucun message pour l'instant. Écrivez le premier."),
                             QStringLiteral("Aún no hay mensajes. Escribe el primero."));
    s.loadingThread =
        pickText(QStringLiteral("Chargement des messages…"), QStringLiteral("Cargando mensajes…"));
    s.threadFailed = pickText(QStringLiteral("Impossible de charger les messages."),
                              QStringLiteral("No se pudieron cargar los mensajes."));
    s.retryLabel = common::retryLabel();
    s.emptyClosedThread = pickText(QStringLiteral("Aucun message pour l'instant."),
                                   QStringLiteral("Aún no hay mensajes."));
    return s;
}

// Returns the four replies in a fixed order. The catalogue reads them by position 0 to 3, so
// reordering or removing one here changes which text each catalogue key shows.
QStringList chatQuickReplies()
{
    return {pickText(QStringLiteral("J'arrive dans quelques minutes."),
                     QStringLiteral("Llego en unos minutos.")),
            pickText(QStringLiteral("Pouvez-vous m'envoyer une photo de référence ?"),
                     QStringLiteral("¿Puedes enviarme una foto de referencia?")),
            pickText(QStringLiteral("C'est noté, merci !"), QStringLiteral("¡Anotado, gracias!")),
            pickText(QStringLiteral("À bientôt !"), QStringLiteral("¡Hasta pronto!"))};
}

std::span<const CatalogueText> cardChatCatalogueTexts()
{
    // The array is built once, but each entry holds a lambda rather than a text, so the words are
    // resolved only when the catalogue reads them, in the language in force then. Each read
    // rebuilds the whole ChatStrings to take one field. For the quick replies, QList::value
    // returns an empty QString when the index is past the end, so a removed reply shows empty
    // instead of failing.
    static const CatalogueText texts[] = {
        {"inputHint", [] { return buildChatStrings().inputHint; }},
        {"sendLabel", [] { return buildChatStrings().sendLabel; }},
        {"attachPhoto", [] { return buildChatStrings().attachPhoto; }},
        {"photoLabel", [] { return buildChatStrings().photoLabel; }},
        {"archivedNotice", [] { return buildChatStrings().archivedNotice; }},
        {"closedNotice", [] { return buildChatStrings().closedNotice; }},
        {"rateLimited", [] { return buildChatStrings().rateLimited; }},
        {"photoLimit", [] { return buildChatStrings().photoLimit; }},
        {"reportTitle", [] { return buildChatStrings().reportTitle; }},
        {"reportReasonHint", [] { return buildChatStrings().reportReasonHint; }},
        {"reportSent", [] { return buildChatStrings().reportSent; }},
        {"sendFailed", [] { return buildChatStrings().sendFailed; }},
        {"cancelLabel", [] { return buildChatStrings().cancelLabel; }},
        {"emptyThread", [] { return buildChatStrings().emptyThread; }},
        {"loadingThread", [] { return buildChatStrings().loadingThread; }},
        {"threadFailed", [] { return buildChatStrings().threadFailed; }},
        {"retryLabel", [] { return buildChatStrings().retryLabel; }},
        {"emptyClosedThread", [] { return buildChatStrings().emptyClosedThread; }},
        {"chatQuickReplies[0]", [] { return chatQuickReplies().value(0); }},
        {"chatQuickReplies[1]", [] { return chatQuickReplies().value(1); }},
        {"chatQuickReplies[2]", [] { return chatQuickReplies().value(2); }},
        {"chatQuickReplies[3]", [] { return chatQuickReplies().value(3); }},
    };
    // The static array lives for the whole program, so the returned span stays valid after this
    // call.
    return texts;
}

} // namespace brisq::app
