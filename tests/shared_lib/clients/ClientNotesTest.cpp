// The salon's notes on a client through the gateway: who sees them, who may change which, and
// that the backend holds those rules for anyone who asks it directly, another salon's member
// included.
#include "shared_lib/clients/ClientNotesService.h"

#include "platform/backend_client/common/Outcome.h"
#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"

using namespace brisq;
using namespace brisq::shared;
using brisq::test::await;
using brisq::test::newRowId;

namespace {

class ClientNotesTest : public test::ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        client = knownClient();
        employee = signedInStaff("employee", &employeeId);
        colleague = signedInStaff("collaborator", &colleagueId);
        stranger = test::makeGatewayClient(false);
        strangerId = signUpOwner(*stranger);
    }
    QString noteBy(backend::SupabaseClient *author, const QString &text)
    {
        EXPECT_TRUE(await(ClientNotesService(author).add(ownerId, client, text, "Auteur")));
        for (const ClientNote &n : await(ClientNotesService(pro.get()).list(ownerId, client)))
            if (n.text == text)
                return n.id;
        ADD_FAILURE() << "note not found: " << text.toStdString();
        return {};
    }
    QString textOf(const QString &id)
    {
        return onlyRow("client_notes", "id", id).value("text").toString();
    }

    QString client;
    QString employeeId, colleagueId, strangerId;
    std::unique_ptr<backend::SupabaseClient> employee, colleague, stranger;
};

} // namespace

TEST_F(ClientNotesTest, TextIsTrimmedAndBlankChangesNothing)
{
    ClientNotesService notes(employee.get());
    EXPECT_TRUE(await(notes.add(ownerId, client, "  préfère les matins \n", "Noa")));
    EXPECT_FALSE(await(notes.add(ownerId, client, "   ", "Noa")));
    const QList<ClientNote> list = await(notes.list(ownerId, client));
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.first().text, "préfère les matins");
    EXPECT_EQ(list.first().authorId, employeeId);
    EXPECT_EQ(list.first().authorName, "Noa");
    EXPECT_TRUE(list.first().createdAt);

    EXPECT_FALSE(await(notes.edit(list.first().id, "  ")));
    EXPECT_EQ(textOf(list.first().id), "préfère les matins");
    EXPECT_TRUE(await(notes.edit(list.first().id, " le mardi ")));
    EXPECT_EQ(textOf(list.first().id), "le mardi");

    EXPECT_TRUE(await(notes.add(ownerId, client, "seconde", "Noa")));
    EXPECT_EQ(await(notes.list(ownerId, client)).first().text, "seconde"); // newest first
}

// The author edits and deletes their notes, the owner any note of the salon; another member
// reads but may not change them; another salon's member neither reads nor changes them.
TEST_F(ClientNotesTest, WhoMayChangeWhichNote)
{
    struct Case {
        const char *name;
        backend::SupabaseClient *who;
        const QString *whoId;
        bool reads;
        bool changesOwn; // the employee's note
    };
    const Case cases[] = {
        {"author", employee.get(), &employeeId, true, true},
        {"owner", pro.get(), &ownerId, true, true},
        {"colleague", colleague.get(), &colleagueId, true, false},
        {"another_salon", stranger.get(), &strangerId, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = noteBy(employee.get(), QStringLiteral("note for ") + c.name);
        ClientNotesService notes(c.who);
        const QList<ClientNote> seen = await(notes.list(ownerId, client));
        EXPECT_EQ(!seen.isEmpty(), c.reads);
        for (const ClientNote &n : seen) {
            if (n.id == id) {
                EXPECT_EQ(mayChangeNote(n, *c.whoId, ownerId), c.changesOwn);
            }
        }

        const backend::Outcome<bool> edited = await(backend::outcomeOf(notes.edit(id, "changé")));
        EXPECT_EQ(edited.ok(), c.changesOwn);
        if (!edited.ok()) {
            EXPECT_NE(edited.errorAs<ClientNoteNotChangedError>(), nullptr);
        }
        EXPECT_EQ(textOf(id),
                  c.changesOwn ? QStringLiteral("changé") : QStringLiteral("note for ") + c.name);

        // A note another salon's member cannot see is, for them, gone already: nothing of
        // theirs to delete, and the note stays.
        const backend::Outcome<void> removed = await(backend::outcomeOf(notes.remove(id)));
        EXPECT_EQ(removed.ok(), c.changesOwn || !c.reads);
        if (!removed.ok()) {
            EXPECT_NE(removed.errorAs<ClientNoteNotChangedError>(), nullptr);
        }
        EXPECT_EQ(rowsWhere("client_notes", "id", id).isEmpty(), c.changesOwn);
    }
}

// A note deleted elsewhere first (another device, a colleague, an earlier try whose reply was
// lost) is a deletion done, for its author and for the owner alike.
TEST_F(ClientNotesTest, DeletingANoteAlreadyGoneIsDone)
{
    for (backend::SupabaseClient *who : {employee.get(), pro.get()}) {
        const QString id = noteBy(employee.get(), "déjà supprimée");
        await(ClientNotesService(pro.get()).remove(id));
        const backend::Outcome<void> again =
            await(backend::outcomeOf(ClientNotesService(who).remove(id)));
        EXPECT_TRUE(again.ok()) << again.errorText().toStdString();
    }
}

// Asked directly, the backend keeps a note's salon, client and author: a member writes only
// under their own id into their own salon, and after the insert only the text changes.
TEST_F(ClientNotesTest, TheBackendKeepsWhoWroteWhatWhere)
{
    const auto insertAs = [&](backend::SupabaseClient &as, const QString &salon,
                              const QString &author) {
        const QVariantMap row{{"pro_id", salon},
                              {"client_id", client},
                              {"text", "x"},
                              {"author_id", author},
                              {"author_name", "X"}};
        return await(backend::outcomeOf(as.from("client_notes").insert(row).execute())).ok();
    };
    EXPECT_FALSE(insertAs(*stranger, ownerId, strangerId));
    EXPECT_FALSE(insertAs(*employee, ownerId, ownerId));
    EXPECT_FALSE(insertAs(*pro, ownerId, QStringLiteral("")));
    EXPECT_TRUE(rowsWhere("client_notes", "client_id", client).isEmpty());

    const QString id = noteBy(employee.get(), "allergie au latex");
    for (const char *column : {"author_id", "author_name", "pro_id", "client_id", "created_at"}) {
        SCOPED_TRACE(column);
        const QVariantMap values{{column, column == QLatin1StringView("created_at")
                                              ? QVariant(QDateTime::currentDateTimeUtc())
                                              : QVariant(ownerId)}};
        const backend::Outcome<void> changed = await(
            backend::outcomeOf(pro->from("client_notes").update(values).eq("id", id).execute()));
        EXPECT_FALSE(changed.ok());
    }
    const QVariantMap row = onlyRow("client_notes", "id", id);
    EXPECT_EQ(row.value("author_id").toString(), employeeId);
    EXPECT_EQ(row.value("author_name").toString(), "Auteur");
    const backend::Outcome<void> blank = await(backend::outcomeOf(
        pro->from("client_notes").update({{"text", "  "}}).eq("id", id).execute()));
    EXPECT_FALSE(blank.ok());
    EXPECT_EQ(textOf(id), "allergie au latex");
}
