// The client directory (phone, desktop with the segment card, desktop with a client selected),
// its empty and failed states, and the new clients of a month, with and without clients.
#include "apps/pro/screens/clients/ClientDirectoryScreen.h"
#include "apps/pro/screens/clients/NewClientsScreen.h"
#include "apps/pro/widgets/duruvav/DuruvavLayout.h"
#include "tools/gallery/GalleryRegistry.h"

#include <QVBoxLayout>

using namespace brisq;
using namespace brisq::shared;
using brisq::app::clients::ClientDirectoryScreen;
using brisq::app::clients::NewClientsScreen;

namespace {

const QString kOwner = QStringLiteral("owner-1");

DirectoryClient client(const QString &id, const QString &name, int visits, double spent,
                       std::optional<int> daysAgo, std::optional<int> birthdayIn = std::nullopt)
{
    std::optional<QDateTime> last;
    if (daysAgo)
        last = QDateTime(QDate::currentDate().addDays(-*daysAgo), QTime(10, 30));
    DirectoryClient c = directoryClient(id, name, visits, spent, last);
    if (birthdayIn) {
        const QDate day = QDate::currentDate().addDays(*birthdayIn);
        c.birthday = ClientBirthday{day.month(), day.day()};
    }
    return c;
}

QList<DirectoryClient> sampleClients()
{
    return {client("c1", "Lina Vargas Quesada", 14, 186000, 6, 3),
            client("c2", "Aïcha Diallo", 9, 112500, 12),
            client("c3", "Hélène Núñez", 3, 27000, 130),
            client("c4", "Mariam Koné", 1, 9000, 2, 0),
            client("c5", "Inès Touré", 6, 54000, 95),
            client("c6", "Sofía Jiménez Araya", 2, 18000, 40),
            client("c7", "", 1, 5000, 20),
            client("c8", "Awa Traoré", 0, 0, std::nullopt),
            client("c9", "Camille Rojas", 22, 264000, 8),
            client("c10", "Noa Brenes", 4, 36000, 91)};
}

// The screen inside a layout scope, so it is laid out as in the workspace at the window's width.
ClientDirectoryScreen *directory(QWidget *window)
{
    auto *screen = new ClientDirectoryScreen;
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new app::DuruvavLayout(screen));
    return screen;
}

void newClients(QWidget *window, const QList<NewClient> &clients)
{
    const QDate today = QDate::currentDate();
    auto *screen = new NewClientsScreen(
        {{QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0)), QDateTime::currentDateTime()},
         false,
         kOwner,
         QString()});
    screen->present(clients);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(screen);
}

QList<NewClient> sampleNewClients()
{
    const QDate today = QDate::currentDate();
    return {{"c4", "Mariam Koné", QDateTime(today.addDays(-2), QTime(9, 30)), "Tresses collées"},
            {"c8", "", QDateTime(today.addDays(-5), QTime(14, 0)), ""},
            {"c6", "Sofía Jiménez Araya", QDateTime(today.addDays(-9), QTime(11, 15)), "Manucure"}};
}

} // namespace

BRISQ_GALLERY_SCREEN(clientDirectory, "client-directory",
                     [](QWidget *w) { directory(w)->present(kOwner, sampleClients()); });

BRISQ_GALLERY_SCREEN(clientDirectorySelected, "client-directory-selected", [](QWidget *w) {
    ClientDirectoryScreen *screen = directory(w);
    screen->present(kOwner, sampleClients());
    screen->setSearch(QStringLiteral("a"));
    screen->selectClient(QStringLiteral("c1"));
});

BRISQ_GALLERY_SCREEN(clientDirectoryFiltered, "client-directory-no-match", [](QWidget *w) {
    ClientDirectoryScreen *screen = directory(w);
    screen->present(kOwner, sampleClients());
    screen->setSegmentFilter(ClientSegment::AtRisk);
    screen->setSearch(QStringLiteral("zz"));
});

BRISQ_GALLERY_SCREEN(clientDirectoryEmpty, "client-directory-empty",
                     [](QWidget *w) { directory(w)->present(kOwner, {}); });

BRISQ_GALLERY_SCREEN(clientDirectoryFailed, "client-directory-failure",
                     [](QWidget *w) { directory(w)->presentError(); });

BRISQ_GALLERY_SCREEN(newClientsList, "new-clients",
                     [](QWidget *w) { newClients(w, sampleNewClients()); });

BRISQ_GALLERY_SCREEN(newClientsEmpty, "new-clients-empty", [](QWidget *w) { newClients(w, {}); });
