/*
 * Tests the checks run on a service form draft before it is saved. parseAmount turns typed text
 * into a number or refuses it with nullopt. firstDraftProblem reports only the first failing check
 * in a fixed order, and fieldProblem gives one field its own problem. visibleFields decides which
 * fields take part. Each parameterised case copies validDraft, applies one change through a lambda
 * and compares the outcome, and brisq::test::byName names each instance after its name field.
 */
#include "shared_lib/catalogue/ServiceChecks.h"

#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

using namespace brisq::shared;

namespace {

// One typed amount and its expected reading; nullopt means the text must be refused, which is
// distinct from the "Zero" case that reads as 0.
struct AmountCase {
    const char *name;
    const char *typed;
    std::optional<double> amount;
};

class Amounts : public ::testing::TestWithParam<AmountCase> {};

} // namespace

// Both markets write decimals with a comma or a dot and group thousands with spaces (also the
// no-break ones their formats print) or dots; anything else is refused, never read as 0.
TEST_P(Amounts, ReadBothMarketsFormsAndRefuseTypos)
{
    const AmountCase &c = GetParam();
    // fromUtf8 is needed because the no-break spaces U+00A0 and U+202F are multi-byte in UTF-8,
    // and streaming the raw text puts the failing input in the message.
    EXPECT_EQ(parseAmount(QString::fromUtf8(c.typed)), c.amount) << c.typed;
}

// A repeated dot reads as groups ("1.500.000" is 1500000), but a repeated comma is refused
// ("1,500,50"). Groups must be even ("1 50 000" is refused), and three digits after groups plus a
// comma are refused ("1 500,505"). A minus sign, a currency suffix and empty text are refused too.
INSTANTIATE_TEST_SUITE_P(
    Typed, Amounts,
    ::testing::Values(AmountCase{"Whole", "15000", 15000}, AmountCase{"DecimalComma", "12,50", 12.5},
                      AmountCase{"DecimalDot", "12.50", 12.5}, AmountCase{"OneDecimal", "12,5", 12.5},
                      AmountCase{"Spaced", " 8 ", 8}, AmountCase{"SpaceGroups", "1 500", 1500},
                      AmountCase{"NoBreakGroups", "1\u00a0500\u00a0000", 1500000},
                      AmountCase{"NarrowNoBreakGroups", "1\u202f234", 1234},
                      AmountCase{"DotGroups", "1.500.000", 1500000},
                      AmountCase{"GroupsAndDecimals", "1 500,50", 1500.5},
                      AmountCase{"DotGroupsCommaDecimals", "1.500,50", 1500.5},
                      AmountCase{"Zero", "0", 0}, AmountCase{"LetterO", "12,5O", std::nullopt},
                      AmountCase{"DoubleMark", "1..5", std::nullopt},
                      AmountCase{"Negative", "-3", std::nullopt},
                      AmountCase{"ThreeDecimalsAfterGroups", "1 500,505", std::nullopt},
                      AmountCase{"UnevenGroups", "1 50 000", std::nullopt},
                      AmountCase{"SameMarkTwice", "1,500,50", std::nullopt},
                      AmountCase{"Currency", "12 FCFA", std::nullopt},
                      AmountCase{"Empty", "", std::nullopt}),
    brisq::test::byName);

namespace {

// Starts every case from a draft with a name, a fixed price and 30 minutes, which passes all
// checks (the "Valid" case), so each case's single change alone decides the outcome.
ServiceDraft validDraft()
{
    ServiceDraft d;
    d.name = QStringLiteral("Coupe");
    d.price = QStringLiteral("5000");
    d.minutes = 30;
    return d;
}

// change edits the test's own copy of the draft; a problem of nullopt means the draft must pass
// every check.
struct CheckCase {
    const char *name;
    std::function<void(ServiceDraft &)> change;
    std::optional<ServiceProblem> problem;
};

class Checks : public ::testing::TestWithParam<CheckCase> {};

} // namespace

// The first problem in the checking order; a draft passes only when every check does.
TEST_P(Checks, StopAtTheFirstProblemInOrder)
{
    ServiceDraft draft = validDraft();
    GetParam().change(draft);
    const std::optional<DraftProblem> problem = firstDraftProblem(draft);
    // Presence is asserted first so that the expected optional at the next line is dereferenced
    // only when both sides hold a value; only the problem member of DraftProblem is compared.
    ASSERT_EQ(problem.has_value(), GetParam().problem.has_value());
    if (problem) {
        EXPECT_EQ(problem->problem, *GetParam().problem);
    }
}

// The cases show the order: field problems, then duration, then deposit payment means, then
// weekdays, then day hours. They also show the boundaries: 5 minutes passes and 4 does not, and a
// closing time equal to the opening time fails while a threshold equal to the places passes.
INSTANTIATE_TEST_SUITE_P(
    Drafts, Checks,
    ::testing::Values(
        CheckCase{"Valid", [](ServiceDraft &) {}, std::nullopt},
        CheckCase{"BlankName", [](ServiceDraft &d) { d.name = "  "; }, ServiceProblem::FieldInvalid},
        CheckCase{"TypoPrice", [](ServiceDraft &d) { d.price = "12,5O"; },
                  ServiceProblem::FieldInvalid},
        // A field problem comes before a short duration.
        CheckCase{"FieldsBeforeDuration",
                  [](ServiceDraft &d) {
                      // An empty price fails the fields and 0 minutes would fail the duration;
                      // only FieldInvalid is expected.
                      d.price = "";
                      d.minutes = 0;
                  },
                  ServiceProblem::FieldInvalid},
        CheckCase{"FourMinutes", [](ServiceDraft &d) { d.minutes = 4; },
                  ServiceProblem::DurationTooShort},
        CheckCase{"FiveMinutes", [](ServiceDraft &d) { d.minutes = 5; }, std::nullopt},
        CheckCase{"DepositWithoutMeans", [](ServiceDraft &d) {
                      // A deposit is switched on, but neither a phone nor an enabled card payment
                      // is set.
                      d.prepaymentEnabled = true;
                      d.prepaymentAmount = "1000";
                  },
                  ServiceProblem::DepositWithoutPaymentMeans},
        CheckCase{"DepositWithPhone",
                  [](ServiceDraft &d) {
                      d.prepaymentEnabled = true;
                      d.prepaymentAmount = "1000";
                      // A phone alone counts as a payment means for the deposit.
                      d.sinpePhone = "8888-8888";
                  },
                  std::nullopt},
        CheckCase{"DepositWithCardLink",
                  [](ServiceDraft &d) {
                      d.prepaymentEnabled = true;
                      d.prepaymentAmount = "1000";
                      // The card counts only with both its switch on and a link set.
                      d.cardPaymentEnabled = true;
                      d.cardPaymentLink = "https://pay.example/x";
                  },
                  std::nullopt},
        CheckCase{"CardLinkWithCardOff",
                  [](ServiceDraft &d) {
                      d.prepaymentEnabled = true;
                      d.prepaymentAmount = "1000";
                      // A link with the card switch still off is not a payment means.
                      d.cardPaymentLink = "https://pay.example/x";
                  },
                  ServiceProblem::DepositWithoutPaymentMeans},
        CheckCase{"DepositBeforeWeekdays",
                  [](ServiceDraft &d) {
                      d.prepaymentEnabled = true;
                      d.prepaymentAmount = "1000";
                      // Restricted with no weekday would give NoWeekday, but the missing deposit
                      // means is reported first.
                      d.setRestricted(true);
                  },
                  ServiceProblem::DepositWithoutPaymentMeans},
        CheckCase{"RestrictedWithoutDay", [](ServiceDraft &d) { d.setRestricted(true); },
                  ServiceProblem::NoWeekday},
        CheckCase{"DayClosingBeforeOpening",
                  [](ServiceDraft &d) {
                      d.setRestricted(true);
                      d.toggleWeekday("tuesday");
                      // Hours are given as opening then closing time for the selected day.
                      d.dayHours.insert("tuesday", {"18:00", "09:00"});
                  },
                  ServiceProblem::DayClosesBeforeOpening},
        CheckCase{"DayClosingAtOpening",
                  [](ServiceDraft &d) {
                      d.setRestricted(true);
                      d.toggleWeekday("tuesday");
                      // Equal times fail the check as well, so closing must be strictly later than
                      // opening.
                      d.dayHours.insert("tuesday", {"09:00", "09:00"});
                  },
                  ServiceProblem::DayClosesBeforeOpening},
        CheckCase{"UnselectedDayHoursIgnored",
                  [](ServiceDraft &d) {
                      d.setRestricted(true);
                      d.toggleWeekday("monday");
                      // Bad hours are stored for tuesday while only monday is selected; the draft
                      // still passes.
                      d.dayHours.insert("tuesday", {"18:00", "09:00"});
                  },
                  std::nullopt},
        CheckCase{"ThresholdAbovePlaces",
                  [](ServiceDraft &d) {
                      d.setGroupBooking(true);
                      d.slotCapacity = 3;
                      // A low-stock threshold of 4 above 3 places fails; an equal threshold passes
                      // in the next case.
                      d.lowStockThreshold = 4;
                  },
                  ServiceProblem::ThresholdAbovePlaces},
        CheckCase{"ThresholdAtPlaces",
                  [](ServiceDraft &d) {
                      d.setGroupBooking(true);
                      d.slotCapacity = 4;
                      d.lowStockThreshold = 4;
                  },
                  std::nullopt}),
    brisq::test::byName);

namespace {

// Asks about a single field; a problem of nullopt means that field has none.
struct FieldCase {
    const char *name;
    std::function<void(ServiceDraft &)> change;
    ServiceField field;
    std::optional<FieldProblem> problem;
};

class Fields : public ::testing::TestWithParam<FieldCase> {};

} // namespace

TEST_P(Fields, CarryTheirOwnMessage)
{
    ServiceDraft draft = validDraft();
    GetParam().change(draft);
    // The optionals are compared directly, so a field problem expected as absent must also come
    // back absent.
    EXPECT_EQ(fieldProblem(draft, GetParam().field), GetParam().problem);
}

// PriceMax must be strictly above PriceMin: 100 against 100 fails, while "150,50" passes because
// the decimal comma is read. Blank text gives Required and "1x0" gives NotAnAmount. A percent of 0
// or 10.5 is out of range and 100 is not. A deposit of 0 or 12.5 is refused as not positive.
INSTANTIATE_TEST_SUITE_P(
    Drafts, Fields,
    ::testing::Values(
        FieldCase{"RangeEqual",
                  [](ServiceDraft &d) {
                      d.priceMin = "100";
                      d.priceMax = "100";
                  },
                  ServiceField::PriceMax, FieldProblem::NotAboveMinimum},
        FieldCase{"RangeAbove",
                  [](ServiceDraft &d) {
                      d.priceMin = "100";
                      d.priceMax = "150,50";
                  },
                  ServiceField::PriceMax, std::nullopt},
        FieldCase{"RangeMaxTypo", [](ServiceDraft &d) { d.priceMax = "1x0"; },
                  ServiceField::PriceMax, FieldProblem::NotAnAmount},
        FieldCase{"PriceEmpty", [](ServiceDraft &d) { d.price = " "; }, ServiceField::Price,
                  FieldProblem::Required},
        FieldCase{"PercentZero", [](ServiceDraft &d) { d.promotionPercent = "0"; },
                  ServiceField::PromotionPercent, FieldProblem::PercentOutOfRange},
        FieldCase{"PercentHundred", [](ServiceDraft &d) { d.promotionPercent = "100"; },
                  ServiceField::PromotionPercent, std::nullopt},
        FieldCase{"PercentDecimal", [](ServiceDraft &d) { d.promotionPercent = "10.5"; },
                  ServiceField::PromotionPercent, FieldProblem::PercentOutOfRange},
        // The deposit amount stays a whole number although the save reads decimals.
        FieldCase{"DepositDecimal", [](ServiceDraft &d) { d.prepaymentAmount = "12.5"; },
                  ServiceField::PrepaymentAmount, FieldProblem::DepositNotPositive},
        FieldCase{"DepositZero", [](ServiceDraft &d) { d.prepaymentAmount = "0"; },
                  ServiceField::PrepaymentAmount, FieldProblem::DepositNotPositive}),
    brisq::test::byName);

// Only the fields on screen are checked: the range bounds for a range, the promotion's and the
// fixed deposit's fields only while they are switched on.
TEST(ServiceFields, OnlyVisibleOnesAreChecked)
{
    // With the default fixed price type and every switch off, only the name and price are on
    // screen.
    ServiceDraft draft = validDraft();
    EXPECT_EQ(visibleFields(draft), (QList<ServiceField>{ServiceField::Name, ServiceField::Price}));
    // A range replaces Price with its two bounds, the promotion adds its title and percent, and a
    // fixed deposit adds its amount, in the listed order.
    draft.priceType = QStringLiteral("range");
    draft.hasPromotion = true;
    draft.prepaymentEnabled = true;
    EXPECT_EQ(visibleFields(draft),
              (QList<ServiceField>{ServiceField::Name, ServiceField::PriceMin,
                                   ServiceField::PriceMax, ServiceField::PromotionTitle,
                                   ServiceField::PromotionPercent,
                                   ServiceField::PrepaymentAmount}));
    // A percentage deposit hides the fixed amount field.
    draft.prepaymentType = QStringLiteral("percentage");
    EXPECT_FALSE(visibleFields(draft).contains(ServiceField::PrepaymentAmount));
}
