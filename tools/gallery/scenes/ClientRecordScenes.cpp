// The client record: a loyal client seen by the salon owner (birthday soon, loyalty card,
// habits, notes of two authors, history with every status and more to load), a newcomer with
// nothing yet, and the note sheet.
#include "apps/pro/screens/clients/ClientNoteSheet.h"
#include "apps/pro/screens/clients/ClientRecordScreen.h"
#include "tools/gallery/GalleryRegistry.h"

#include <QVBoxLayout>

using namespace brisq;
using namespace brisq::shared;

namespace {

const QString kOwner = QStringLiteral("owner-1");
const QString kStaff = QStringLiteral("staff-1");

QVariantMap appointment(int daysAgo, const QString &status, const QString &service, double price,
                        const QString &performer)
{
    const QDateTime date = QDateTime(QDate::currentDate().addDays(-daysAgo), QTime(10, 30));
    return {{"id", QStringLiteral("a%1").arg(daysAgo)},
            {"date", date},
            {"status", status},
            {"service", service},
            {"price", price},
            {"employeeId", performer}};
}

ClientRecordState loyalClient()
{
    ClientRecordState s;
    s.loading = false;
    s.ownerId = kOwner;
    s.userId = kOwner;
    s.identity.name = QStringLiteral("Lina Vargas Quesada");
    const QDate birthday = QDate::currentDate().addDays(3);
    s.identity.birthday = ClientBirthday{birthday.month(), birthday.day()};
    s.summary.total = 27;
    s.summary.spent = 186000;
    s.summary.avgBasket = 9300;
    s.summary.forecast = 12000;
    s.summary.confirmed = 20;
    s.summary.noShows = 1;
    s.summary.firstVisit = QDateTime(QDate::currentDate().addMonths(-14), QTime(9, 0));
    s.summary.lastVisit = QDateTime(QDate::currentDate().addDays(-6), QTime(10, 30));
    s.loyalty.visitCount = 5;
    s.loyalty.rewardsClaimed = 2;
    s.loyalty.lastVisit = s.summary.lastVisit;
    s.loyalty.settings = QVariantMap{{"active", true},
                                     {"visitsRequired", 8},
                                     {"defaultReward", QVariantMap{{"type", "free_service"},
                                                                   {"serviceName", "Brushing"},
                                                                   {"servicePrice", 5000}}}};
    s.habits = {{"visits", 20},          {"cadenceDays", 19.5}, {"favoriteDow", 6},
                {"favoriteDowCount", 9}, {"typicalHour", 10},   {"topService", "Coupe femme"},
                {"topServiceCount", 12}, {"avgSpent", 9300},    {"noShows", 1},
                {"cancellations", 2}};
    s.notes = {ClientNote{"n1", "Allergie au latex, prévoir des gants nitrile", kStaff, "Noa",
                          QDateTime(QDate::currentDate().addDays(-20), QTime(9, 0))},
               ClientNote{"n2", "Préfère les rendez-vous du samedi matin", kOwner, "",
                          QDateTime(QDate::currentDate().addDays(-60), QTime(9, 0))}};
    s.appointments = {appointment(-8, "pending", "Coupe femme", 12000, kStaff),
                      appointment(6, "completed", "Coupe femme", 9000, kStaff),
                      appointment(20, "confirmed", "Brushing", 5000, kOwner),
                      appointment(34, "no_show", "Coupe femme", 9000, kStaff),
                      appointment(41, "cancelled_by_client", "Couleur", 25000, kOwner),
                      appointment(55, "confirmed", QString(), 8000, kOwner)};
    s.staffNames = {{kStaff, "Noa Rojas"}, {kOwner, "Ana Mora"}};
    return s;
}

ClientRecordState newcomer()
{
    ClientRecordState s;
    s.loading = false;
    s.ownerId = kOwner;
    s.userId = kStaff;
    return s;
}

void showRecord(QWidget *window, ClientRecordState state)
{
    auto *loader = new ClientRecordLoader(QStringLiteral("client-lina"), kOwner);
    loader->present(std::move(state));
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new app::clients::ClientRecordScreen(loader));
}

void noteSheet(QWidget *window)
{
    auto *layout = new QVBoxLayout(window);
    layout->addWidget(new app::clients::ClientNoteSheet(QStringLiteral("Préfère les matins")));
}

} // namespace

BRISQ_GALLERY_SCREEN(clientRecord, "client-record",
                     [](QWidget *w) { showRecord(w, loyalClient()); });

BRISQ_GALLERY_SCREEN(clientRecordNew, "client-record-newcomer",
                     [](QWidget *w) { showRecord(w, newcomer()); });

BRISQ_GALLERY_SCENE(clientNoteSheet, "client-note-sheet", 560, 420, noteSheet);
