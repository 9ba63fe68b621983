// Storage rules as the storage service applies them: each operation runs as the caller against
// storage.objects (upload = insert, upsert = insert or update, read and signing = select).
#include "tests/backend/schema/Outcome.h"
#include "tests/backend/schema/SchemaFixture.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace brisq::test::schema {
namespace {

// Reseeding before each test gives every case the same appointments: a1 in salon A, booked by
// Client, and b1 in salon B, booked by OtherClient.
class StorageRulesTest : public ::testing::Test {
protected:
    void SetUp() override { seedSalons(); }
};

// Builds the plain insert that an upload performs. Bucket and name are pasted into the SQL text,
// and account tags in the name are left for runAs or withAccountIds to replace.
QString upload(const char *bucket, const char *name)
{
    return QStringLiteral("insert into storage.objects (bucket_id, name) values ('%1', '%2')")
        .arg(QLatin1String(bucket), QLatin1String(name));
}

TEST_F(StorageRulesTest, BucketsAndTheirVisibility)
{
    // All four buckets, sorted by id with their public flag: only professional_photos and gallery
    // are public.
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(id || ':' || public::text, ','"
                                    " order by id) from storage.buckets")),
              QStringLiteral("appointment_media:false,gallery:true,prepayment_justificatifs:false,"
                             "professional_photos:true"));
}

TEST_F(StorageRulesTest, UploadsGoUnderTheWritersOwnIdOrToAppointmentsTheyMayRead)
{
    // One upload attempt. The expected outcome is the text outcomeOf reports, either "ok" or the
    // refusal code 42501.
    const struct {
        Actor actor;
        const char *bucket;
        const char *name; // account tags allowed
        const char *outcome;
    } cases[] = {
        {Actor::OwnerA, "professional_photos", ":OA/profile/profile_1.jpeg", "ok"},
        {Actor::OwnerA, "professional_photos", ":OB/profile/profile_1.jpeg", "42501"},
        {Actor::EmployeeA, "gallery", ":EA/g1.png", "ok"},
        {Actor::EmployeeA, "gallery", ":OA/g1.png", "42501"},
        {Actor::EmployeeA, "gallery", ":EA/../:OA/g2.png", "42501"},
        {Actor::EmployeeA, "gallery", ":EA//g3.png", "42501"},
        {Actor::Anonymous, "gallery", "anyone/g4.png", "42501"},
        // chat photos: <appointment>/<own id>/<file>, on an appointment the writer may read
        {Actor::EmployeeA, "appointment_media", "a1/:EA/1.jpeg", "ok"},
        {Actor::CollaboratorA, "appointment_media", "a1/:CA/2.jpeg", "ok"},
        {Actor::Client, "appointment_media", "a1/:CL/3.jpeg", "ok"},
        {Actor::EmployeeA, "appointment_media", "a1/:OA/4.jpeg", "42501"},
        {Actor::EmployeeA, "appointment_media", "a1/:EA/sub/5.jpeg", "42501"},
        {Actor::EmployeeA, "appointment_media", "missing/:EA/6.jpeg", "42501"},
        {Actor::OwnerB, "appointment_media", "a1/:OB/7.jpeg", "42501"},
        {Actor::OtherClient, "appointment_media", "a1/:C2/8.jpeg", "42501"},
        {Actor::ArchivedA, "appointment_media", "a1/:XA/9.jpeg", "42501"},
        // deposit proofs: the appointment's client only
        {Actor::Client, "prepayment_justificatifs", "a1/:CL/proof.jpeg", "ok"},
        {Actor::OtherClient, "prepayment_justificatifs", "a1/:C2/proof.jpeg", "42501"},
        {Actor::OwnerA, "prepayment_justificatifs", "a1/:OA/proof.jpeg", "42501"},
        {Actor::OtherClient, "prepayment_justificatifs", "b1/:C2/proof.jpeg", "ok"},
    };
    // Each case runs in its own rolled-back request, so an accepted upload never collides with a
    // later case.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(actorName(c.actor)) + " " + c.bucket + " " + c.name);
        EXPECT_EQ(outcomeOf(runAs(c.actor, upload(c.bucket, c.name))), QLatin1String(c.outcome));
    }
}

TEST_F(StorageRulesTest, ReadsAndSigningFollowTheAppointmentsSalonAndClient)
{
    // Places six objects directly as superuser, outside the rules, with tags replaced by hand
    // because exec does not go through runAs. Each actor below then sees only its share of them.
    for (const auto &[bucket, name] : {std::pair{"professional_photos", ":OA/salon/salon_1.jpeg"},
                                       {"gallery", ":EA/g.png"},
                                       {"appointment_media", "a1/:CL/1.jpeg"},
                                       {"prepayment_justificatifs", "a1/:CL/proof.jpeg"},
                                       {"appointment_media", "b1/:C2/1.jpeg"},
                                       {"prepayment_justificatifs", "b1/:C2/proof.jpeg"}})
        TestDatabase::instance().exec(withAccountIds(upload(bucket, name)));

    // The objects each actor may see, joined by commas in bucket then name order. An empty string
    // means none, because coalesce turns the null of string_agg over zero rows into "".
    const struct {
        Actor actor;
        const char *visible;
    } cases[] = {
        {Actor::OwnerA,
         "appointment_media/a1/:CL/1.jpeg,prepayment_justificatifs/a1/:CL/proof.jpeg,"
         "professional_photos/:OA/salon/salon_1.jpeg"},
        {Actor::EmployeeA, "appointment_media/a1/:CL/1.jpeg,gallery/:EA/g.png,"
                           "prepayment_justificatifs/a1/:CL/proof.jpeg"},
        {Actor::OwnerB,
         "appointment_media/b1/:C2/1.jpeg,prepayment_justificatifs/b1/:C2/proof.jpeg"},
        {Actor::Client,
         "appointment_media/a1/:CL/1.jpeg,prepayment_justificatifs/a1/:CL/proof.jpeg"},
        {Actor::ArchivedA, ""},
        {Actor::Anonymous, ""},
    };
    // OwnerA sees salon A's appointment files and its own photo but not the employee's gallery
    // picture, even though that bucket is public. EmployeeA sees its own picture, and the archived
    // member and the anonymous caller see nothing.
    for (const auto &c : cases) {
        SCOPED_TRACE(actorName(c.actor));
        const server::DbResult seen =
            runAs(c.actor, QStringLiteral("select coalesce(string_agg(bucket_id || '/' || name, ','"
                                          " order by bucket_id, name), '') from storage.objects"));
        // A failed select is asserted first so that the database error is shown, rather than a
        // confusing mismatch of lists.
        ASSERT_TRUE(seen.ok()) << seen.error().message.toStdString();
        EXPECT_EQ(seen.scalar(), withAccountIds(QString::fromUtf8(c.visible)));
    }
}

TEST_F(StorageRulesTest, ChatPhotosAreNeverReplacedWhilePicturesMayBe)
{
    // Stores one chat photo and one gallery picture as superuser. Every case below starts from
    // exactly these, because runAsStorageService never commits.
    TestDatabase::instance().exec(withAccountIds(upload("appointment_media", "a1/:CL/1.jpeg")));
    TestDatabase::instance().exec(withAccountIds(upload("gallery", ":EA/g.png")));
    // Turns an upload into an upsert: on an existing (bucket_id, name) it updates the row instead,
    // which needs update rights on that row.
    const QString upsert = QStringLiteral(" on conflict (bucket_id, name) do update"
                                          " set updated_at = now(), metadata = '{}'");
    // One operation through the storage service. rows is the expected affectedRows, checked even
    // when the outcome is ok.
    const struct {
        Actor actor;
        QString sql;
        const char *outcome;
        int rows;
    } cases[] = {
        {Actor::Client, upload("appointment_media", "a1/:CL/1.jpeg"), "23505", 0},
        {Actor::Client, upload("appointment_media", "a1/:CL/1.jpeg") + upsert, "42501", 0},
        {Actor::Client, QStringLiteral("delete from storage.objects where name = 'a1/:CL/1.jpeg'"),
         "ok", 0},
        {Actor::EmployeeA, upload("gallery", ":EA/g.png") + upsert, "ok", 1},
        {Actor::OwnerA, QStringLiteral("delete from storage.objects where bucket_id = 'gallery'"),
         "ok", 0},
        {Actor::EmployeeA,
         QStringLiteral("delete from storage.objects where bucket_id = 'gallery'"), "ok", 1},
    };
    // The client's chat photo cannot be uploaded again (23505, a duplicate key) or upserted
    // (42501). Its delete runs without error but removes 0 rows. The employee's gallery picture
    // can be upserted and deleted (1 row each), while the owner's delete of it removes 0.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(actorName(c.actor)) + " " + c.sql.toStdString());
        const server::DbResult result = runAsStorageService(c.actor, c.sql);
        EXPECT_EQ(outcomeOf(result), QLatin1String(c.outcome));
        EXPECT_EQ(result.affectedRows(), c.rows);
    }
}

// A picture that a row of its salon still links to keeps its file: its owner's removal
// (through the storage service) removes nothing while the salon's rows or appointments name
// it, whatever address or framing the link carries; once nothing names it, it goes. Another
// salon's rows cannot hold someone else's files.
TEST_F(StorageRulesTest, PicturesStillNamedByTheirSalonKeepTheirFiles)
{
    // The salon photo whose removal each case attempts.
    TestDatabase::instance().exec(
        withAccountIds(upload("professional_photos", ":OA/salon/salon_1.jpeg")));
    // The public URL form of the photo. The host and port only make a plausible address; the cases
    // below show that a row naming this path holds the file.
    const QString link = QStringLiteral(
        "'http://127.0.0.1:5555/storage/v1/object/public/professional_photos/:OA/salon/"
        "salon_1.jpeg'");
    // The same link with a framing fragment appended, to show that the suffix does not hide the
    // reference.
    const QString framed = link + QStringLiteral(" || '#focus=0.50,-1.00'");
    // One way of naming the photo, and how many rows the owner's removal then deletes: 1 when
    // nothing holds the file, 0 when a row holds it.
    const struct {
        const char *what;
        QString naming; // run as superuser before the removal, undone after it
        int removed;
    } cases[] = {
        {"nothing names it", QStringLiteral("select 1"), 1},
        {"the owner's profile photo, framed",
         QStringLiteral("update public.professionals set profile_photo_url = %1 where id = ':OA'")
             .arg(framed),
         0},
        {"the owner's salon photo",
         QStringLiteral("update public.professionals set photo_url = %1 where id = ':OA'").arg(link),
         0},
        {"a staff member's profile photo",
         QStringLiteral("update public.professionals set profile_photo_url = %1 where id = ':EA'")
             .arg(link),
         0},
        {"the gallery",
         QStringLiteral("update public.professionals set gallery_images = jsonb_build_array(%1)"
                        " where id = ':OA'")
             .arg(framed),
         0},
        {"an appointment's copy of the salon's details",
         QStringLiteral("update public.appointments set salon_photo_url = %1 where id = 'a1'")
             .arg(link),
         0},
        {"another salon's row",
         QStringLiteral("update public.professionals set photo_url = %1 where id = ':OB'").arg(link),
         1},
        {"the same name in another bucket",
         QStringLiteral("update public.professionals set photo_url = replace(%1,"
                        " 'professional_photos', 'gallery') where id = ':OA'")
             .arg(link),
         1},
    };
    // Clears every column the cases write, on every row of both tables. It runs through execScript
    // because it holds two statements.
    const QString undo = QStringLiteral(
        "update public.professionals set photo_url = null, profile_photo_url = null,"
        " gallery_images = '[]'::jsonb; update public.appointments set salon_photo_url = null");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The naming update runs as superuser, with :OA, :EA and :OB turned into real ids.
        TestDatabase::instance().exec(withAccountIds(c.naming));
        // The removal is never committed, so the photo's row is still there for the next case.
        const server::DbResult removal = runAsStorageService(
            Actor::OwnerA,
            withAccountIds(QStringLiteral("delete from storage.objects where bucket_id ="
                                          " 'professional_photos' and name = ':OA/salon/salon_1.jpeg'")));
        EXPECT_EQ(outcomeOf(removal), QStringLiteral("ok"));
        EXPECT_EQ(removal.affectedRows(), c.removed);
        // Undoing the naming makes each case start with nothing referring to the photo; without
        // it, one case's link would keep the file in every later case.
        TestDatabase::instance().connection().execScript(undo);
    }
}

// As on a hosted project, only the storage service removes rows (and with them the bytes):
// a delete in plain SQL is refused, by anyone, even when it matches nothing.
TEST_F(StorageRulesTest, RowsAreRemovedOnlyThroughTheStorageService)
{
    // One real object, so that the second delete below matches a row and still fails.
    TestDatabase::instance().exec(withAccountIds(upload("gallery", ":EA/g.png")));
    // One delete matching nothing, one matching the stored picture, and one on the buckets table.
    // All three must be refused.
    const QString deletes[] = {
        QStringLiteral("delete from storage.objects where name = 'nothing'"),
        withAccountIds(QStringLiteral("delete from storage.objects where name = ':EA/g.png'")),
        QStringLiteral("delete from storage.buckets where id = 'nothing'"),
    };
    for (const QString &sql : deletes) {
        SCOPED_TRACE(sql.toStdString());
        // Even the superuser connection, outside any API request, gets 42501 and this exact
        // message.
        const server::DbResult owner = TestDatabase::instance().connection().exec(sql);
        EXPECT_EQ(owner.error().sqlState, QStringLiteral("42501"));
        EXPECT_EQ(owner.error().message,
                  QStringLiteral("Direct deletion from storage tables is not allowed. Use the "
                                 "Storage API instead."));
        // The service role and a signed-in staff member, through the API, are refused as well.
        EXPECT_EQ(outcomeOf(runAs(Actor::Service, sql)), QStringLiteral("42501"));
        EXPECT_EQ(outcomeOf(runAs(Actor::EmployeeA, sql)), QStringLiteral("42501"));
    }
    // The storage service's own removal, with the guard lifted, deletes the one matching row.
    const server::DbResult service = runAsStorageService(Actor::EmployeeA, deletes[1]);
    EXPECT_EQ(outcomeOf(service), QStringLiteral("ok"));
    EXPECT_EQ(service.affectedRows(), 1);
}

} // namespace
} // namespace brisq::test::schema
