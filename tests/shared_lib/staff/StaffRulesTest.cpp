// The staff rules without a backend: who is listed, the photo, the invitation's body and
// the editing sheet's columns.
#include "shared_lib/staff/StaffRules.h"

#include <gtest/gtest.h>

using namespace brisq::shared;

namespace {

// Rows with role owner or with no role are dropped, while an inactive collaborator and an archived
// employee stay, and the kept rows keep the input order.
TEST(StaffList, ListsEmployeesAndCollaboratorsOnlyInTheirOrder)
{
    const QVariantList rows{
        QVariantMap{{"id", "o"}, {"role", "owner"}},
        QVariantMap{{"id", "c"}, {"role", "collaborator"}, {"active", false}},
        QVariantMap{{"id", "n"}},
        QVariantMap{{"id", "e"}, {"role", "employee"}, {"archived", true}, {"full_name", "E"}}};
    const QVariantList listed = listedStaff(rows);
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed.at(0).toMap().value("id"), "c");
    EXPECT_EQ(listed.at(1).toMap().value("id"), "e");
    // The row's snake_case full_name is read back under fullName.
    EXPECT_EQ(listed.at(1).toMap().value("fullName"), "E"); // legacy keys
}

TEST(StaffPhoto, FallsThroughEmptyLinks)
{
    // An empty string counts as no link, so personalPhotoUrl is passed over for profilePhotoUrl,
    // which in turn wins over photoUrl.
    EXPECT_EQ(staffPhotoUrl({{"personalPhotoUrl", ""}, {"profilePhotoUrl", "p"}, {"photoUrl", "x"}}),
              "p");
    // A null QVariant is skipped the same way, and with profilePhotoUrl absent photoUrl is used.
    EXPECT_EQ(staffPhotoUrl({{"personalPhotoUrl", QVariant()}, {"photoUrl", "x"}}), "x");
    EXPECT_EQ(staffPhotoUrl({}), "");
}

TEST(StaffInvitationBody, IsTrimmedWithOneSpaceAndALowerCaseAddress)
{
    // Every text is trimmed and the address lowercased, while the role passes through as given.
    const QVariantMap body =
        invitationBody({"  Ama ", " Koné  ", "  Ama.Kone@Salon.CI ", "collaborator"});
    EXPECT_EQ(body.value("first_name"), "Ama");
    EXPECT_EQ(body.value("last_name"), "Koné");
    EXPECT_EQ(body.value("full_name"), "Ama Koné");
    EXPECT_EQ(body.value("email"), "ama.kone@salon.ci");
    EXPECT_EQ(body.value("role"), "collaborator");
    // A blank last name leaves full_name as the first name alone, with no trailing space.
    EXPECT_EQ(invitationBody({"Ama", "  ", "a@b.c", "employee"}).value("full_name"), "Ama");
}

TEST(StaffInvitationEmail, HasTheFormTheBackendAccepts)
{
    for (const char *good : {"a@b.c", " ama.kone@salon.ci ", "x+y@sub.domain.org"})
        EXPECT_TRUE(emailHasValidForm(good)) << good;
    // Rejected forms include no @, no dot after the @, an inner space, two @, nothing before the @
    // and nothing after the last dot.
    for (const char *bad : {"", "ama", "ama@salon", "ama @salon.ci", "a@@b.c", "@b.c", "a@b."})
        EXPECT_FALSE(emailHasValidForm(bad)) << bad;
}

TEST(StaffProfileDraft, OpensWithDefaultsAndWritesTrimmedTexts)
{
    // A row without role or reservable opens as employee and reservable, and an empty but present
    // phone marks the phone as loaded.
    const StaffProfileDraft opened = staffProfileDraftOf({{"personalBio", "Bio "}}, QString());
    EXPECT_EQ(opened.role, "employee");
    EXPECT_TRUE(opened.reservable);
    EXPECT_TRUE(opened.phoneLoaded);

    StaffProfileDraft edited = opened;
    edited.bio = "Bio  ";
    EXPECT_NE(edited, opened) << "the draft compares texts as typed";
    edited.bio = "Bio ";
    EXPECT_EQ(edited, opened) << "a value changed back leaves it unchanged";

    const QVariantMap columns = staffProfileColumns(opened);
    // The written bio is trimmed, though the draft itself kept "Bio " with its space.
    EXPECT_EQ(columns.value("personal_bio"), "Bio");
    EXPECT_EQ(columns.value("personal_phone").typeId(), QMetaType::QString);
    EXPECT_EQ(columns.value("personal_phone"), "") << "a cleared field is an empty text";
    EXPECT_EQ(columns.value("reservable"), true);
}

// The row of the live list never holds the private phone: a phone that could not be read is
// never written, so a save cannot erase it.
TEST(StaffProfileDraft, NeverWritesAPhoneItCouldNotRead)
{
    const QVariantMap liveRow{{"personalPhone", QVariant()}, {"role", "collaborator"},
                              {"reservable", false}};
    // Passing std::nullopt as the phone is what marks it unread; role and reservable still come
    // from the row.
    const StaffProfileDraft draft = staffProfileDraftOf(liveRow, std::nullopt);
    EXPECT_FALSE(draft.phoneLoaded);
    EXPECT_FALSE(draft.reservable);
    EXPECT_EQ(draft.role, "collaborator");
    // The columns then leave personal_phone out entirely rather than writing it empty.
    EXPECT_FALSE(staffProfileColumns(draft).contains("personal_phone"));
    EXPECT_EQ(staffProfileColumns(staffProfileDraftOf(liveRow, QString("8888")))
                  .value("personal_phone"),
              "8888");
}

} // namespace
