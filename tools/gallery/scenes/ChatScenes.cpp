// The appointment chat view: a thread with both parties, a photo and quick replies; the
// archived thread in the compact form of the appointment card.
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/chat/CardChatTexts.h"
#include "shared_lib/widgets/chat/AppointmentChatView.h"
#include "tools/gallery/GalleryRegistry.h"

#include <QVBoxLayout>

using namespace brisq;
using brisq::app::pickText;

namespace {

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
    o.strings = app::buildChatStrings();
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
