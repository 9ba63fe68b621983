// The appointment chat view: a thread with both parties, a photo and quick replies; the
// archived thread in the compact form of the appointment card.
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "shared_lib/widgets/chat/AppointmentChatView.h"
#include "tools/gallery/GalleryRegistry.h"

#include <QVBoxLayout>

using namespace brisq;
using brisq::app::pickText;

namespace {

shared::ChatStrings chatStrings()
{
    shared::ChatStrings s;
    s.inputHint =
        pickText(QStringLiteral("Écrire un message…"), QStringLiteral("Escribe un mensaje…"));
    s.sendLabel = pickText(QStringLiteral("Envoyer"), QStringLiteral("Enviar"));
    s.attachPhoto =
        pickText(QStringLiteral("Joindre une photo"), QStringLiteral("Adjuntar una foto"));
    s.photoLabel = pickText(QStringLiteral("Photo"), QStringLiteral("Foto"));
    s.archivedNotice = pickText(QStringLiteral("Conversation archivée (lecture seule)"),
                                QStringLiteral("Conversación archivada (solo lectura)"));
    s.closedNotice = pickText(QStringLiteral("La messagerie est fermée pour ce rendez-vous."),
                              QStringLiteral("Los mensajes están cerrados para esta cita."));
    s.emptyThread = pickText(QStringLiteral("Aucun message pour l'instant. Écrivez le premier."),
                             QStringLiteral("Aún no hay mensajes. Escribe el primero."));
    return s;
}

shared::ChatMessage message(const QString &id, const QString &role, int minute, const QString &body,
                            bool photo = false)
{
    shared::ChatMessage m;
    m.id = id;
    m.appointmentId = QStringLiteral("a");
    m.senderRole = role;
    m.createdAt = QDateTime(QDate(2030, 1, 7), QTime(9, minute));
    if (photo)
        m.imagePath = QStringLiteral("a/u/1.jpeg");
    else
        m.body = body;
    return m;
}

QList<shared::ChatMessage> sampleThread()
{
    return {message("1", "client", 2,
                    pickText(QStringLiteral("Bonjour ! Je serai là à 10 h, c'est bon ?"),
                             QStringLiteral("¡Hola! Llego a las 10, ¿está bien?"))),
            message("2", "pro", 4,
                    pickText(QStringLiteral("Parfait, à tout à l'heure."),
                             QStringLiteral("Perfecto, hasta luego."))),
            message("3", "client", 6, {}, true),
            message("4", "client", 7,
                    pickText(QStringLiteral("Une coupe comme sur la photo ?"),
                             QStringLiteral("¿Un corte como en la foto?")))};
}

void chatView(QWidget *w, bool open, bool archived, bool expand)
{
    shared::AppointmentChatView::Options o;
    o.viewerRole = QStringLiteral("pro");
    o.chatOpen = open;
    o.chatArchived = archived;
    o.strings = chatStrings();
    o.expand = expand;
    if (open && !archived)
        o.quickReplies = {pickText(QStringLiteral("J'arrive"), QStringLiteral("Ya voy")),
                          pickText(QStringLiteral("Merci !"), QStringLiteral("¡Gracias!"))};
    auto *view = new shared::AppointmentChatView(o);
    auto *layout = new QVBoxLayout(w);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(view);
    if (!expand)
        layout->addStretch();
    view->setMessages(sampleThread());
}

} // namespace

BRISQ_GALLERY_SCENE(chat_view, "chat-view", 460, 620,
                    [](QWidget *w) { chatView(w, true, false, true); });
BRISQ_GALLERY_SCENE(chat_view_archived, "chat-view-archived", 460, 480,
                    [](QWidget *w) { chatView(w, true, true, false); });
