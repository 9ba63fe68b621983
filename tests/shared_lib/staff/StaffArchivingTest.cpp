// Archiving a member through the backend's procedure: the moves or cancellations, the
// archive columns and the clients' notices written together, clashes refused with nothing
// written, a retry after a lost answer telling nobody twice, and the caller's rights.
#include "shared_lib/services/StaffService.h"

#include "platform/backend_client/common/Outcome.h"
#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"

using namespace brisq;
using namespace brisq::shared;
using brisq::test::await;
using brisq::test::newRowId;

namespace {

// Helpers over the service fixture's raw table access, all scoped to the salon of `ownerId`, used
// to set up and then inspect what the archive procedure changed.
class StaffArchivingTest : public test::ServiceTest {
protected:
    // An appointment of the salon performed by `person`, `hours` from now, an hour long.
    QString booking(const QString &person, int hours, QVariantMap columns = {})
    {
        // The row's id, salon, performer, start and length are always set by the helper itself.
        const QString id = newRowId();
        columns.insert("id", id);
        columns.insert("pro_id", ownerId);
        columns.insert("employee_id", person);
        // The start is relative to the current UTC time, so a negative `hours` puts the
        // appointment in the past.
        columns.insert("appointment_date", QDateTime::currentDateTimeUtc().addSecs(3600 * hours));
        columns.insert("total_duration", 60);
        // A status is added only when the caller gave none, which lets a case start an appointment
        // as pending or cancelled.
        if (!columns.contains("status"))
            columns.insert("status", "confirmed");
        insert("appointments", columns);
        return id;
    }
    QVariantList notices(const QString &appointmentId)
    {
        return rowsWhere("client_notifications", "appointment_id", appointmentId);
    }
    QString performer(const QString &appointmentId)
    {
        return onlyRow("appointments", "id", appointmentId).value("employee_id").toString();
    }
    bool archived(const QString &member)
    {
        return onlyRow("professionals", "id", member).value("archived").toBool();
    }
    // outcomeOf turns the future's failure into a value, so `await` does not throw. The expected
    // failure is checked here and the error text is handed back for the caller to search.
    QString failureOf(const StaffService &service, const QString &member,
                      const std::optional<QString> &assignee)
    {
        const backend::Outcome<ArchiveOutcome> done =
            await(backend::outcomeOf(service.archive(member, assignee)));
        EXPECT_FALSE(done.ok());
        return done.errorText();
    }
};

// Reassignment and cancellation, in either market: every upcoming appointment of the member
// is handled, each client told once in the salon's language, the past and the cancelled left.
TEST_F(StaffArchivingTest, MovesOrCancelsTheUpcomingAppointmentsAndArchivesInOneStep)
{
    // `namedAssignee` false clears the assignee's full_name, so the notice must fall back to a
    // generic name. `unnamedService` is the fallback text for an appointment that has no
    // service_name.
    struct Case {
        const char *name;
        const char *market;
        bool reassign;
        bool namedAssignee;
        const char *noticeType;
        const char *unnamedService;
        const char *assigneeName;
    };
    // cr and ci give the Spanish and French fallback wordings, showing the notices follow the
    // salon's market.
    const Case cases[] = {
        {"ReassignedInCostaRica", "cr", true, false, "appointment_reassigned", "tu servicio",
         "otro profesional"},
        {"ReassignedInCoteDIvoire", "ci", true, true, "appointment_reassigned",
         "votre prestation", "Lu Staff"},
        {"CancelledInCoteDIvoire", "ci", false, false, "appointment_cancelled_by_pro",
         "votre prestation", ""},
    };
    StaffService staff(pro.get());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set before each case, because the market decides the language of the notices written
        // during that archive.
        update("professionals", ownerId, {{"market", c.market}});
        const QString member = addStaff();
        const QString assignee = addStaff();
        if (!c.namedAssignee)
            update("professionals", assignee, {{"full_name", QVariant()}});
        const QString client = knownClient();
        // Five appointments per case. Only the three upcoming and not cancelled ones (named,
        // unnamed, walkIn) are handled, and only the two of those with a client are notified,
        // giving 3 and 2 in the counts below.
        const QString named = booking(member, 24, {{"client_id", client}, {"service_name", "Coupe"}});
        const QString unnamed = booking(member, 48, {{"client_id", client}, {"status", "pending"}});
        const QString walkIn = booking(member, 72);
        const QString past = booking(member, -24, {{"client_id", client}});
        const QString dropped = booking(member, 96, {{"client_id", client}, {"status", "cancelled"}});

        // Passing no assignee asks for cancellation instead of reassignment.
        const std::optional<QString> to = c.reassign ? std::optional(assignee) : std::nullopt;
        const ArchiveOutcome done = await(staff.archive(member, to));
        EXPECT_TRUE(done.archived);
        EXPECT_FALSE(done.alreadyArchived);
        EXPECT_EQ(done.moved, c.reassign ? 3 : 0);
        EXPECT_EQ(done.cancelled, c.reassign ? 0 : 3);
        EXPECT_EQ(done.notified, 2) << "the walk-in has no client to tell";

        const QVariantMap row = onlyRow("professionals", "id", member);
        EXPECT_TRUE(row.value("archived").toBool());
        EXPECT_FALSE(row.value("active").toBool());
        EXPECT_EQ(row.value("archived_by").toString(), ownerId);
        EXPECT_FALSE(row.value("archived_at").isNull());

        // A move rewrites the performer on both the appointment and its booked_slots row, which
        // shares its id. A cancellation marks the appointment cancelled by the pro and removes
        // that booked_slots row.
        for (const QString &id : {named, unnamed, walkIn}) {
            const QVariantMap appointment = onlyRow("appointments", "id", id);
            if (c.reassign) {
                EXPECT_EQ(appointment.value("employee_id").toString(), assignee);
                EXPECT_EQ(onlyRow("booked_slots", "id", id).value("employee_id").toString(),
                          assignee);
            } else {
                EXPECT_EQ(appointment.value("status").toString(), "cancelled");
                EXPECT_EQ(appointment.value("cancel_reason").toString(), "pro");
                EXPECT_TRUE(rowsWhere("booked_slots", "id", id).isEmpty());
            }
        }
        EXPECT_EQ(performer(past), member);
        EXPECT_EQ(performer(dropped), member);
        EXPECT_TRUE(notices(past).isEmpty());
        EXPECT_TRUE(notices(dropped).isEmpty());
        EXPECT_TRUE(notices(walkIn).isEmpty());

        const QVariantList toldNamed = notices(named);
        const QVariantList toldUnnamed = notices(unnamed);
        // Exactly one notice per appointment, so the client is told once.
        ASSERT_EQ(toldNamed.size(), 1);
        ASSERT_EQ(toldUnnamed.size(), 1);
        const QVariantMap notice = toldNamed.first().toMap();
        EXPECT_EQ(notice.value("client_id").toString(), client);
        EXPECT_EQ(notice.value("pro_id").toString(), ownerId);
        EXPECT_EQ(notice.value("type").toString(), c.noticeType);
        const QVariantMap data = notice.value("data").toMap();
        EXPECT_EQ(data.value("serviceName").toString(), "Coupe");
        EXPECT_EQ(data.value("salonName").toString(), "Salon Ana");
        EXPECT_EQ(data.value("appointmentId").toString(), named);
        EXPECT_FALSE(data.value("date").toString().isEmpty());
        const QVariantMap unnamedData = toldUnnamed.first().toMap().value("data").toMap();
        EXPECT_EQ(unnamedData.value("serviceName").toString(), c.unnamedService);
        // Reassignment notices also carry the new performer's id and name, falling back to the
        // localized generic name, and start unresolved.
        if (c.reassign) {
            EXPECT_EQ(data.value("newEmployeeId").toString(), assignee);
            EXPECT_EQ(data.value("newEmployeeName").toString(), c.assigneeName);
            EXPECT_EQ(notice.value("resolved").toBool(), false);
        }
    }
}

// Archiving to the owner with no appointments still archives the member, with every counter at
// zero.
TEST_F(StaffArchivingTest, AMemberWithoutUpcomingAppointmentsIsOnlyArchived)
{
    const QString member = addStaff();
    const ArchiveOutcome done = await(StaffService(pro.get()).archive(member, ownerId));
    EXPECT_TRUE(done.archived);
    EXPECT_EQ(done.moved + done.cancelled + done.notified, 0);
    EXPECT_TRUE(archived(member));
}

// The owner's own time counts like anyone's: a clash lists the appointments and writes
// nothing; another choice then goes through.
TEST_F(StaffArchivingTest, AClashWithTheAssigneesBookingsIsRefusedAndListed)
{
    StaffService staff(pro.get());
    const QString member = addStaff();
    const QString client = knownClient();
    const QString free = booking(member, 24, {{"client_id", client}});
    const QString clashing =
        booking(member, 48, {{"client_id", client}, {"service_name", "Tresses"}});
    booking(ownerId, 48, {{"total_duration", 30}}); // the owner's, starting at the same time
    const QString halfOverlap = booking(member, 96);
    booking(ownerId, 95, {{"total_duration", 90}}); // ends half an hour into it

    // The clash check runs before anything is written: nothing is archived, and the two clashes
    // come back in time order with the clashing appointment first. The free appointment is not
    // listed.
    const ArchiveOutcome refused = await(staff.archive(member, ownerId));
    EXPECT_FALSE(refused.archived);
    ASSERT_EQ(refused.clashes.size(), 2);
    EXPECT_EQ(refused.clashes.at(0).appointmentId, clashing);
    EXPECT_EQ(refused.clashes.at(0).serviceName, "Tresses");
    EXPECT_TRUE(refused.clashes.at(0).date.isValid());
    EXPECT_EQ(refused.clashes.at(1).appointmentId, halfOverlap);
    EXPECT_FALSE(archived(member));
    for (const QString &id : {free, clashing, halfOverlap}) {
        EXPECT_EQ(performer(id), member);
        EXPECT_TRUE(notices(id).isEmpty());
    }

    // A fresh member with no bookings has no clashes, so the same member now archives and the
    // clashing appointment moves to them.
    const QString other = addStaff();
    EXPECT_TRUE(await(staff.archive(member, other)).archived);
    EXPECT_EQ(performer(clashing), other);
}

// The answer is lost after the backend archived: the retry finds the member archived and
// neither moves nor tells anyone again.
TEST_F(StaffArchivingTest, ARetryAfterALostAnswerTellsNobodyTwice)
{
    StaffService staff(pro.get());
    const QString member = addStaff();
    const QString assignee = addStaff();
    const QString client = knownClient();
    const QString appointment = booking(member, 24, {{"client_id", client}});

    // The backend receives and runs the archive call but its reply is dropped, so the client sees
    // a failure after the work is done. The hook is cleared before the retry so the second reply
    // arrives.
    transport->loseReply = [](const backend::HttpRequest &request) {
        return request.url.path().endsWith("/rpc/archive_staff_member");
    };
    failureOf(staff, member, assignee);
    transport->loseReply = nullptr;
    // The retry finds the member already archived. It reports no new notices, and the single
    // notice and the move from the first call stand.
    const ArchiveOutcome retried = await(staff.archive(member, assignee));
    EXPECT_TRUE(retried.archived);
    EXPECT_TRUE(retried.alreadyArchived);
    EXPECT_EQ(retried.notified, 0);
    EXPECT_EQ(notices(appointment).size(), 1);
    EXPECT_EQ(performer(appointment), assignee);
}

TEST_F(StaffArchivingTest, OnlyTheSalonsOwnerArchivesItsOwnMembers)
{
    const QString member = addStaff();
    const QString appointment = booking(member, 24, {{"client_id", knownClient()}});
    QString colleagueId;
    const auto colleague = signedInStaff("collaborator", &colleagueId);
    auto otherOwner = test::makeGatewayClient(false);
    signUpOwner(*otherOwner);
    const QString outsider = newRowId();
    // A member inserted straight into the table under a new salon id, so it belongs to no salon
    // this owner runs.
    insert("professionals", QVariantMap{{"id", outsider}, {"salon_id", newRowId()},
                                        {"role", "employee"}, {"full_name", "Out"}});

    struct Case {
        const char *name;
        backend::SupabaseClient *caller;
        QString member;
        std::optional<QString> assignee;
        const char *refusal;
    };
    // Callers who are not the member's salon owner, or who target the owner's own row, are refused
    // with "permission". A valid owner naming an assignee outside the salon, or the member
    // themself, is refused with "invalid_assignee".
    const Case cases[] = {
        {"ByAColleague", colleague.get(), member, std::nullopt, "permission"},
        {"ByAnotherSalonsOwner", otherOwner.get(), member, std::nullopt, "permission"},
        {"AnotherSalonsMember", pro.get(), outsider, std::nullopt, "permission"},
        {"TheOwnersOwnRow", pro.get(), ownerId, std::nullopt, "permission"},
        {"ToAnotherSalonsMember", pro.get(), member, outsider, "invalid_assignee"},
        {"ToTheMemberThemself", pro.get(), member, member, "invalid_assignee"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString refused = failureOf(StaffService(c.caller), c.member, c.assignee);
        EXPECT_TRUE(refused.contains(c.refusal)) << refused.toStdString();
    }
    // After every refusal nothing has changed: no archive, no move and no notice.
    EXPECT_FALSE(archived(member));
    EXPECT_FALSE(archived(outsider));
    EXPECT_EQ(performer(appointment), member);
    EXPECT_TRUE(notices(appointment).isEmpty());
}

} // namespace
