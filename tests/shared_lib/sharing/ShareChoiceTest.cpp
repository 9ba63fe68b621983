// What a choice in the sharing sheet stands for: who serves and the search's length, the
// services offered for a staff member, the pages of a day's slots, and the brand colour read
// from its text.
#include "shared_lib/sharing/AvailabilityShareChoice.h"
#include "shared_lib/sharing/ShareLookService.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

using namespace brisq::shared;

namespace {

// Builds a service row in the shape the sharing reads. `minutes` may be a null QVariant to stand
// for a service with no length. `buffer_time` is added only when positive, so a zero buffer leaves
// the key out rather than storing 0.
QVariantMap service(const QString &id, const QVariant &minutes, int buffer = 0)
{
    QVariantMap row{{"id", id}, {"name", id}, {"duration", minutes}};
    if (buffer > 0)
        row.insert("buffer_time", buffer);
    return row;
}

// The salon every request case runs against: two staff (awa as employee, lu as collaborator with
// an empty name), two services and a default length of 45. The user is "owner" for an owner and
// "me-staff" otherwise, which is where the expected staffId of each case comes from.
AvailabilityShareContext salon(bool owner)
{
    AvailabilityShareContext context;
    context.role = {.isOwner = owner, .ownerId = "owner", .role = owner ? "owner" : "employee",
                    .userId = owner ? "owner" : "me-staff"};
    context.staff = {{"awa", "Awa", "employee"}, {"lu", "", "collaborator"}};
    context.services = {service("cut", 45), service("colour", 120)};
    context.defaultDuration = 45;
    return context;
}

// One row of the table. `provider` and `service` are the choice's ids, empty meaning nothing
// chosen. `offered` is passed as the choice's offered list. The last three fields are the expected
// staff id, slot length and whether a service was matched.
struct RequestCase {
    const char *name;
    bool owner;
    const char *provider;
    const char *service;
    QVariantList offered;
    const char *staffId;
    int minutes;
    bool serviceFound;
};

class ShareSlotRequestTest : public ::testing::TestWithParam<RequestCase> {};

} // namespace

TEST_P(ShareSlotRequestTest, WhoServesAndForHowLong)
{
    const RequestCase &c = GetParam();
    // The choice carries its own offered list, so the context's services play no part in the
    // length; only its role, staff and default length do.
    const AvailabilityShareChoice choice{c.provider, c.service, c.offered};
    const ShareSlotRequest request = shareSlotRequest(salon(c.owner), choice);
    EXPECT_EQ(request.staffId, QString::fromUtf8(c.staffId));
    EXPECT_EQ(request.slotMinutes, c.minutes);
    EXPECT_EQ(request.service.has_value(), c.serviceFound);
}

// Worked cases: MissingLengthCounts30 takes min(45, 30) = 30. ShortestHoldWithBuffer compares cut
// 30+30 = 60 with nails 45 and keeps 45. ChosenServiceWithBuffer gives 45+15 = 60. NothingOffered,
// ServiceWithoutLength and ServiceNotOffered all fall back to the context's default of 45.
INSTANTIATE_TEST_SUITE_P(
    Choices, ShareSlotRequestTest,
    ::testing::Values(
        // No choice: the user, the shortest offered length (a missing one counts 30).
        RequestCase{"OwnerAllServices", true, "", "", {service("cut", 45), service("colour", 120)},
                    "owner", 45, false},
        RequestCase{"MissingLengthCounts30", true, "", "", {service("cut", 45), service("x", {})},
                    "owner", 30, false},
        RequestCase{"NothingOffered", true, "", "", {}, "owner", 45, false},
        // A booking holds its performer for the service and its buffer: so does each slot.
        RequestCase{"ShortestHoldWithBuffer", true, "", "",
                    {service("cut", 30, 30), service("nails", 45)}, "owner", 45, false},
        RequestCase{"ChosenServiceWithBuffer", true, "", "cut", {service("cut", 45, 15)}, "owner",
                    60, true},
        // A staff member's own service keeps its own length, as offered for them.
        RequestCase{"StaffOwnService", true, "awa", "braids",
                    {service("braids", 90), service("cut", 45)}, "awa", 90, true},
        RequestCase{"ServiceWithoutLength", true, "awa", "x", {service("x", {})}, "awa", 45, true},
        RequestCase{"ServiceNotOffered", true, "awa", "gone", {service("cut", 45)}, "awa", 45, false},
        // Only an owner shares for somebody else; an unknown person is the user.
        RequestCase{"StaffSharesOwnSlots", false, "awa", "", {service("cut", 60)}, "me-staff", 60, false},
        RequestCase{"UnknownProvider", true, "nobody", "", {service("cut", 60)}, "owner", 60, false}),
    brisq::test::byName);

// A collaborator gets only their own list. An employee gets their own services followed by the
// salon's: the salon's "cut" (45) is left out because their own "cut" (30) already stands for it,
// and "colour" is appended.
TEST(ServicesOfferedFor, CollaboratorsOfferOnlyTheirOwn)
{
    const QVariantList own{service("braids", 90), service("cut", 30)};
    const QVariantList salonList{service("cut", 45), service("colour", 120)};
    EXPECT_EQ(servicesOfferedFor("collaborator", own, salonList), own);
    EXPECT_EQ(servicesOfferedFor("employee", own, salonList),
              (QVariantList{service("braids", 90), service("cut", 30), service("colour", 120)}));
}

// Each count is cut into pages of the format's size, the last page taking the rest: tall 16 gives
// 15+1, square 16 gives 6+6+4, story 24 gives 12+12, and post 9 fits one page. Zero slots gives no
// pages at all, not one empty page.
TEST(SharePages, SlotsCutByTheFormat)
{
    // Labels are distinct zero-padded hours ("00:00", "01:00", …), so the joined comparison also
    // catches reordering or duplication.
    const auto slots = [](int count) {
        QStringList labels;
        for (int i = 0; i < count; ++i)
            labels.append(QStringLiteral("%1:00").arg(i, 2, 10, QLatin1Char('0')));
        return labels;
    };
    struct Case {
        const char *format;
        int slots;
        QList<int> sizes;
    };
    for (const Case &c : {Case{"tall", 16, {15, 1}}, Case{"square", 16, {6, 6, 4}},
                          Case{"story", 24, {12, 12}}, Case{"post", 9, {9}}, Case{"tall", 0, {}}}) {
        const QList<QStringList> pages = sharePages(slots(c.slots), shareFormatFor(c.format));
        QList<int> sizes;
        QStringList joined;
        for (const QStringList &page : pages) {
            sizes.append(int(page.size()));
            joined.append(page);
        }
        EXPECT_EQ(sizes, c.sizes) << c.format << " " << c.slots;
        // Joining the pages back must give the input exactly: nothing dropped, repeated or moved
        // between pages.
        EXPECT_EQ(joined, slots(c.slots)) << c.format;
    }
}

// Accepted: exactly six hex digits in either case, with at most one leading '#'. Rejected: empty
// text, a lone mark, the three-digit short form, a doubled mark, seven digits and non-hex letters.
TEST(ParseBrandHex, SixDigitsWithOrWithoutTheMark)
{
    const QColor teal = QColor::fromRgb(0x1A, 0x2B, 0x3C);
    for (const char *text : {"#1A2B3C", "1a2b3c", "#1a2B3c"})
        EXPECT_EQ(parseBrandHex(text), std::optional<QColor>(teal)) << text;
    for (const char *text : {"", "#", "#FFF", "##1A2B3C", "1A2B3C4", "#GG0000"})
        EXPECT_EQ(parseBrandHex(text), std::nullopt) << text;
}
