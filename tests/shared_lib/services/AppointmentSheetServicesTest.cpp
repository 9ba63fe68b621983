// What the appointment sheets write and read through the gateway: a repeated series and the
// times it holds, the overlap checks, a direct change with its private note, a change request
// from its writing to its withdrawal, and the client search.
#include "shared_lib/services/AppointmentService.h"
#include "shared_lib/services/BookingService.h"
#include "shared_lib/services/ClientSearchService.h"

#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"
#include "tests/support/TestDatabase.h"

#include <QJsonDocument>
#include <QSet>
#include <QTimeZone>
#include <QUuid>

using namespace brisq;
using namespace brisq::shared;
using brisq::test::await;
using brisq::test::salonTime;

namespace {

// The salon's time zone, passed to every slot and overlap check.
const std::optional<QTimeZone> kCostaRica = QTimeZone("America/Costa_Rica");

class AppointmentSheetServicesTest : public test::ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        // Replaces the placeholder built with nullptr at the member declaration with a service
        // bound to the pro client created by the base SetUp.
        booking = BookingService(pro.get());
    }

    // No date is set here. Callers set it, or a series supplies the starts. The 45 minutes plus
    // the 15 buffer give the total_duration of 60 checked on each series row.
    NewAppointment walkIn()
    {
        NewAppointment a;
        a.proId = ownerId;
        a.employeeId = ownerId;
        a.clientName = QStringLiteral("Marta");
        a.serviceName = QStringLiteral("Coupe");
        a.duration = 45;
        a.bufferTime = 15;
        a.price = 12000;
        return a;
    }
    // A client account (the service role stands for the clients' side); its id.
    QString client(const QString &fullName, const QString &phone)
    {
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        insert("clients", QVariantMap{{"id", id}, {"full_name", fullName}, {"phone", phone}});
        return id;
    }
    // The id and pro_id are forced over whatever the columns hold, so every service belongs to the
    // owner. The new id is returned.
    QString service(const QVariantMap &columns)
    {
        QVariantMap row = columns;
        row.insert("id", QUuid::createUuid().toString(QUuid::WithoutBraces));
        row.insert("pro_id", ownerId);
        insert("services", row);
        return row.value("id").toString();
    }
    // Runs a fresh ClientSearchService for each text and keeps the names in the order returned.
    QStringList namesFound(const QString &text)
    {
        QStringList names;
        for (const FoundClient &found : await(ClientSearchService(pro.get()).search(text)))
            names << found.name;
        return names;
    }

    BookingService booking{nullptr};
};

} // namespace

// The occurrences go in together with their place in the series, and the backend gives each
// its booked slot: a later booking on one of them is refused, and the check of the sheet
// sees them (touching is free).
TEST_F(AppointmentSheetServicesTest, SeriesOccurrencesAreWrittenTogetherAndHoldTheirTimes)
{
    // Three weekly starts from 7 January at 09:00 in salon time: the 7th, the 14th and the 21st.
    NewSeries series{walkIn(),
                     occurrenceStarts(salonTime("2030-01-07T09:00"), SeriesFrequency::Weekly, 3)};
    await(booking.createSeries(series));

    // All three rows share one group id, carry indexes 0, 1 and 2, and have a total of 3.
    const QVariantList rows = rowsWhere("appointments", "pro_id", ownerId);
    ASSERT_EQ(rows.size(), 3);
    QSet<int> indexes;
    QSet<QString> groups;
    for (const QVariant &value : rows) {
        const QVariantMap row = value.toMap();
        indexes.insert(row.value("recurring_index").toInt());
        groups.insert(row.value("recurring_group_id").toString());
        EXPECT_EQ(row.value("recurring_total").toInt(), 3);
        EXPECT_EQ(row.value("status").toString(), "confirmed");
        EXPECT_EQ(row.value("salon_name").toString(), "Salon Ana");
        EXPECT_EQ(row.value("total_duration").toInt(), 60);
        EXPECT_EQ(onlyRow("booked_slots", "id", row.value("id")).value("status").toString(),
                  "confirmed");
    }
    EXPECT_EQ(indexes, (QSet<int>{0, 1, 2}));
    EXPECT_EQ(groups.size(), 1);

    // The 14 January occurrence holds 09:00 to 10:00 (45 minutes plus a 15-minute buffer). A
    // 30-minute slot at 09:50 overlaps it. Slots at 10:00, and from 08:00 to 09:00, only touch its
    // edges.
    EXPECT_TRUE(
        await(booking.hasSlotConflict(ownerId, salonTime("2030-01-14T09:50"), 30, kCostaRica)));
    EXPECT_FALSE(
        await(booking.hasSlotConflict(ownerId, salonTime("2030-01-14T10:00"), 30, kCostaRica)));
    EXPECT_FALSE(
        await(booking.hasSlotConflict(ownerId, salonTime("2030-01-14T08:00"), 60, kCostaRica)));

    NewAppointment later = walkIn();
    later.date = salonTime("2030-01-14T09:30");
    // A walk-in from 09:30 to 10:30 overlaps the held 09:00 to 10:00 slot.
    EXPECT_THROW(await(booking.createAppointment(later)), SlotTakenException);
}

// A walk-in moved onto the same person's appointment of that day overlaps; its own row and
// another person's do not.
TEST_F(AppointmentSheetServicesTest, AMoveOverlapsOnlyThePersonsOtherAppointments)
{
    // Owner "self" runs 09:00 to 10:00, "staffs" belongs to another person from 10:00, and the
    // owner's "later" starts at 12:00.
    const QString staff = addStaff();
    appointment("2030-01-07T09:00", {{"id", "self"}, {"employee_id", ownerId}, {"duration", 60}});
    appointment("2030-01-07T10:00", {{"id", "staffs"}, {"employee_id", staff}, {"duration", 60}});
    appointment("2030-01-07T12:00", {{"id", "later"}, {"employee_id", ownerId}, {"duration", 30}});
    const auto overlaps = [&](const char *start, int minutes) {
        return await(booking.overlapsOtherAppointments(ownerId, ownerId, "self", salonTime(start),
                                                       minutes, kCostaRica));
    };
    // A move of "self" to 09:30 to 10:30 meets only its own row and the other person's, neither of
    // which counts.
    EXPECT_FALSE(overlaps("2030-01-07T09:30", 60));
    // 11:30 to 12:30 overlaps the owner's "later" at 12:00.
    EXPECT_TRUE(overlaps("2030-01-07T11:30", 60));
    EXPECT_FALSE(overlaps("2030-01-07T12:30", 30));
}

// The whole walk-in moves with its new name, service and length; the private note stays out
// of the row and reads back through its procedure; an edit without a note leaves it.
TEST_F(AppointmentSheetServicesTest, ADirectChangeMovesTheWalkInAndKeepsItsNotePrivate)
{
    // The new service is 90 minutes long, so both the row and its booked slot must show a total
    // duration of 90.
    const QString colour = service({{"name", "Couleur"}, {"duration", 90}});
    appointment("2030-01-07T09:00", {{"id", "w1"}, {"employee_id", ownerId}, {"duration", 45}});
    AppointmentEdit edit;
    edit.privateNote = QStringLiteral("Allergie au henné");
    edit.clientName = QStringLiteral("Marta Solís");
    edit.serviceName = QStringLiteral("Couleur");
    edit.serviceId = colour;
    edit.duration = 90;
    edit.start = salonTime("2030-01-08T14:00");
    await(booking.editAppointment("w1", edit));

    const QVariantMap row = onlyRow("appointments", "id", "w1");
    EXPECT_EQ(row.value("client_name").toString(), "Marta Solís");
    EXPECT_EQ(row.value("service_id").toString(), colour);
    EXPECT_EQ(row.value("total_duration").toInt(), 90);
    // The note is kept out of the appointment row and read back only through privateNoteOf.
    EXPECT_TRUE(row.value("private_note").isNull());
    EXPECT_TRUE(row.value("updated_at").isValid());
    EXPECT_EQ(QDateTime::fromString(row.value("appointment_date").toString(), Qt::ISODateWithMs),
              salonTime("2030-01-08T14:00"));
    EXPECT_EQ(onlyRow("booked_slots", "id", "w1").value("total_duration").toInt(), 90);

    const AppointmentService appointments(pro.get());
    EXPECT_EQ(await(appointments.privateNoteOf("w1")), "Allergie au henné");
    // An edit with every field empty leaves the stored note as it was.
    await(booking.editAppointment("w1", AppointmentEdit{}));
    EXPECT_EQ(await(appointments.privateNoteOf("w1")), "Allergie au henné");
}

// The request is written before the appointment points to it, with the proposed service's
// pending price; the client hears of it. Withdrawn, it is cancelled, the appointment no
// longer waits and the client's notice is resolved.
TEST_F(AppointmentSheetServicesTest, AChangeRequestIsWrittenWithdrawnAndItsNoticeResolved)
{
    const QString clientId = knownClient();
    // The service has a range price and a 10-minute buffer. The request is expected to carry price
    // 0 marked pending, with the range bounds and that buffer.
    const QString colour = service({{"name", "Couleur"},
                                    {"price_type", "range"},
                                    {"price_min", 20000},
                                    {"price_max", 30000},
                                    {"buffer_time", 10}});
    appointment("2030-01-07T09:00", {{"id", "c1"},
                                     {"employee_id", ownerId},
                                     {"client_id", clientId},
                                     {"client_name", "Marta"},
                                     {"service_name", "Coupe"},
                                     {"duration", 45}});
    ChangeRequestDraft draft;
    draft.appointmentId = QStringLiteral("c1");
    draft.clientId = clientId;
    draft.clientName = QStringLiteral("Marta");
    draft.salonName = QStringLiteral("Salon Ana");
    draft.serviceName = QStringLiteral("Coupe");
    draft.originalDate = salonTime("2030-01-07T09:00");
    draft.proposedDate = salonTime("2030-01-09T15:00");
    draft.proposedService = ServiceOffer::fromRow(onlyRow("services", "id", colour));
    draft.proposedDuration = 60;
    draft.privateNote = QStringLiteral("Préfère l'après-midi");
    const QString requestId = await(booking.requestChange(draft));

    const QVariantMap request = onlyRow("appointment_change_requests", "id", requestId);
    const QVariantMap expected{{"appointment_id", "c1"},
                               {"client_id", clientId},
                               {"pro_id", ownerId},
                               {"proposed_service", "Couleur"},
                               {"proposed_service_id", colour},
                               {"proposed_duration", 60},
                               {"proposed_buffer_time", 10},
                               {"proposed_price", 0},
                               {"proposed_price_pending", true},
                               {"proposed_price_min", 20000},
                               {"proposed_price_max", 30000},
                               {"status", "pending"}};
    // Values are compared as text, so numbers and booleans match whatever type the row returns.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(request.value(it.key()).toString(), it.value().toString())
            << it.key().toStdString();
    EXPECT_EQ(onlyRow("appointments", "id", "c1").value("pending_change_request_id").toString(),
              requestId);
    EXPECT_EQ(await(AppointmentService(pro.get()).privateNoteOf("c1")), "Préfère l'après-midi");

    const QVariantMap notice = onlyRow("client_notifications", "client_id", clientId);
    EXPECT_EQ(notice.value("type").toString(), "reschedule_request");
    EXPECT_EQ(notice.value("resolved").toBool(), false);
    EXPECT_EQ(notice.value("data").toMap().value("requestId").toString(), requestId);

    // Withdrawing is expected to cancel the request with a timestamp, clear the appointment's
    // pointer and resolve the client's notice.
    await(booking.withdrawChangeRequest("c1", requestId, clientId));
    const QVariantMap withdrawn = onlyRow("appointment_change_requests", "id", requestId);
    EXPECT_EQ(withdrawn.value("status").toString(), "cancelled");
    EXPECT_FALSE(withdrawn.value("cancelled_at").isNull());
    EXPECT_TRUE(onlyRow("appointments", "id", "c1").value("pending_change_request_id").isNull());
    EXPECT_EQ(onlyRow("client_notifications", "client_id", clientId).value("resolved").toBool(),
              true);
}

// By name: the salon's own clients only, case and accents ignored; by the full number the
// client dictates: anyone with it, who is then the salon's client. Too short: not even asked.
TEST_F(AppointmentSheetServicesTest, TheSearchFindsTheSalonsClientsByNameAndAnyoneByFullPhone)
{
    // Marie becomes the salon's client through an appointment. Mariana is linked only to a random
    // other salon, and Ana has no link at all.
    const QString marie = client("Marie-Noëlle Dupré", "+506 8888 1111");
    appointment("2030-01-07T09:00", {{"client_id", marie}});
    const QString mariana = client("Mariana Otra", "+506 8888 2222");
    test::TestDatabase::instance().exec(
        QStringLiteral(
            "insert into private.salon_client_links (salon_id, client_id) values ($1, $2)"),
        {QUuid::createUuid().toString(QUuid::WithoutBraces), mariana});
    client("Ana Sin Salón", "+506 8765 4321");

    EXPECT_EQ(namesFound("MARIE-NOELLE"), QStringList{"Marie-Noëlle Dupré"});
    // "mari" also starts Mariana's name, but her link to the other salon keeps her out.
    EXPECT_EQ(namesFound("mari"), QStringList{"Marie-Noëlle Dupré"}) << "not another salon's";
    EXPECT_EQ(namesFound("dupre"), QStringList{"Marie-Noëlle Dupré"});
    EXPECT_TRUE(namesFound("Ana Sin").isEmpty());

    const int asked = transport->count("POST", "/rest/v1/rpc/search_clients");
    // " Ma " trims to two letters, so the search RPC is not called, as the unchanged count shows.
    EXPECT_TRUE(namesFound(" Ma ").isEmpty());
    EXPECT_EQ(transport->count("POST", "/rest/v1/rpc/search_clients"), asked);

    // The dashed number matches Ana's stored "+506 8765 4321". Found this way, she then turns up
    // in a name search as the salon's client.
    EXPECT_EQ(namesFound("8765-4321"), QStringList{"Ana Sin Salón"});
    EXPECT_EQ(namesFound("ana sin salon"), QStringList{"Ana Sin Salón"});
}

// "full_name" and "fullName" are both read, and names are trimmed. An empty map yields an entry
// with empty id and name. A value that is not a list yields no clients.
TEST(ClientSearchAnswers, RowsGiveTheirIdAndNameAndAnythingElseFindsNobody)
{
    const QVariantList rows{QVariantMap{{"id", "c1"}, {"full_name", " Marie "}},
                            QVariantMap{{"id", "c2"}, {"fullName", "Ana"}}, QVariantMap{}};
    EXPECT_EQ(foundClientsOf(rows), (QList<FoundClient>{{"c1", "Marie"}, {"c2", "Ana"}, {"", ""}}));
    EXPECT_TRUE(foundClientsOf(QVariant(QStringLiteral("oops"))).isEmpty());
    EXPECT_TRUE(foundClientsOf(QVariant()).isEmpty());
}
