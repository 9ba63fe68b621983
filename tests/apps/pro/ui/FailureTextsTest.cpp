// The words of failures: every refusal kind is reached from the failure its service raises, and
// is worded in both languages, each kind differently, without a class name or a backend marker;
// any other failure is worded without its own text.
#include "apps/pro/l10n/AppLanguage.h"
#include "apps/pro/l10n/FailureTexts.h"
#include "platform/backend_client/common/BackendError.h"
#include "shared_lib/availability/AvailabilityErrors.h"
#include "shared_lib/catalogue/CatalogueErrors.h"
#include "shared_lib/clients/ClientNotesService.h"
#include "shared_lib/clients/ReactivationService.h"
#include "shared_lib/loyalty/LoyaltySettingsService.h"
#include "shared_lib/profile/ProfileErrors.h"
#include "shared_lib/services/BookingErrors.h"
#include "shared_lib/services/StaffService.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <iterator>
#include <optional>

#include <gtest/gtest.h>

using namespace brisq;
using shared::Refusal;

namespace {

// Leaves the process-wide language as a test found it.
struct SpanishAfterwards {
    ~SpanishAfterwards() { app::AppLanguage::instance()->setMarketId(QStringLiteral("cr")); }
};

// A class name ("SlotTakenException"), an identifier with an underscore ("slot_taken") or a
// SQLSTATE: none of them is for a person to read.
bool namesCode(const QString &text)
{
    static const QRegularExpression code(
        QStringLiteral("[A-Z][a-z]+[A-Z]|[a-z]_[a-z]|Error|Exception|\\b\\d{5}\\b"));
    return text.contains(code);
}

} // namespace

TEST(FailureTexts, EachServiceFailureIsItsRefusal)
{
    using Kind = shared::DepositAlreadySettledError::Kind;
    const struct {
        const char *name;
        std::exception_ptr failure;
        std::optional<Refusal> refusal;
    } cases[] = {
        {"slot taken", std::make_exception_ptr(shared::SlotTakenException()), Refusal::SlotTaken},
        {"group full", std::make_exception_ptr(shared::GroupSlotFullException()),
         Refusal::GroupSlotFull},
        {"group booked", std::make_exception_ptr(shared::GroupAlreadyBookedException()),
         Refusal::GroupAlreadyBooked},
        {"not changed", std::make_exception_ptr(shared::AppointmentNotChangedError()),
         Refusal::AppointmentNotChanged},
        {"gone", std::make_exception_ptr(shared::AppointmentGoneError()),
         Refusal::AppointmentGone},
        {"no price",
         std::make_exception_ptr(shared::BookingStateError(shared::BookingStateError::Kind::PriceNotSet)),
         Refusal::PriceNotSet},
        {"reward", std::make_exception_ptr(shared::BookingStateError(
                       shared::BookingStateError::Kind::DiscountOnLoyaltyReward)),
         Refusal::DiscountOnReward},
        {"decided", std::make_exception_ptr(shared::DepositAlreadySettledError(Kind::Decision)),
         Refusal::DepositAlreadyDecided},
        {"refunded", std::make_exception_ptr(shared::DepositAlreadySettledError(Kind::Refund)),
         Refusal::RefundAlreadyRecorded},
        {"client not linked",
         std::make_exception_ptr(backend::RestError("client_not_linked", 403, "42501")),
         Refusal::ClientNotLinked},
        {"hours", std::make_exception_ptr(shared::NotSalonOwnerError()), Refusal::NotSalonOwner},
        {"loyalty settings", std::make_exception_ptr(shared::LoyaltySettingsRefusedError()),
         Refusal::NotSalonOwner},
        {"return offer settings",
         std::make_exception_ptr(shared::ReactivationSettingsRefusedError()),
         Refusal::NotSalonOwner},
        {"service", std::make_exception_ptr(shared::ServiceNotWritableError()),
         Refusal::ServiceNotWritable},
        {"member", std::make_exception_ptr(shared::StaffNotWritableError()),
         Refusal::StaffNotWritable},
        {"profile", std::make_exception_ptr(shared::ProfileNotWritableError()),
         Refusal::ProfileNotWritable},
        {"note", std::make_exception_ptr(shared::ClientNoteNotChangedError()),
         Refusal::ClientNoteNotChanged},
        {"access rules", std::make_exception_ptr(backend::RestError("denied", 403, "42501")),
         Refusal::NotWritable},
        {"server fault", std::make_exception_ptr(backend::RestError("boom", 500)), std::nullopt},
        {"no reply", std::make_exception_ptr(backend::NetworkError("refused")), std::nullopt},
        {"none", std::exception_ptr(), std::nullopt},
    };
    QSet<int> reached;
    for (const auto &c : cases) {
        EXPECT_EQ(shared::refusalOf(c.failure), c.refusal) << c.name;
        if (c.refusal)
            reached.insert(int(*c.refusal));
    }
    EXPECT_EQ(reached.size(), qsizetype(std::size(shared::allRefusals))) << "a kind no failure reaches";
}

TEST(FailureTexts, EveryRefusalHasItsOwnWordsInBothLanguages)
{
    const SpanishAfterwards restore;
    QHash<int, QString> french;
    for (const char *market : {"ci", "cr"}) {
        app::AppLanguage::instance()->setMarketId(QString::fromLatin1(market));
        QSet<QString> seen;
        for (const Refusal refusal : shared::allRefusals) {
            const QString words = app::refusalReason(refusal);
            const std::string shown = words.toStdString();
            EXPECT_FALSE(words.isEmpty()) << market << " " << int(refusal);
            EXPECT_FALSE(seen.contains(words)) << market << " worded twice: " << shown;
            seen.insert(words);
            EXPECT_FALSE(namesCode(words)) << shown;
            EXPECT_TRUE(words.at(0).isLower() && words.endsWith(u'.')) << shown;
            if (QLatin1StringView(market) == QLatin1StringView("ci"))
                french.insert(int(refusal), words);
            else
                EXPECT_NE(words, french.value(int(refusal))) << "not translated: " << shown;
        }
    }
}

// Any other failure is worded by whether the network failed; its own text goes to the log.
TEST(FailureTexts, OtherFailuresNeverShowTheirOwnText)
{
    const SpanishAfterwards restore;
    const std::exception_ptr fault =
        std::make_exception_ptr(backend::RestError("boom relation \"x\"", 500, "XX000"));
    const std::exception_ptr offline =
        std::make_exception_ptr(backend::NetworkError("boom connection refused"));
    // A pace of the backend is not "unexpected": retried at once, it is refused again.
    const std::exception_ptr tooMany = std::make_exception_ptr(
        backend::FunctionsError("boom too many invitations", 429, "rate_limited_staff_invitation"));
    const std::exception_ptr searchPace =
        std::make_exception_ptr(backend::RestError("rate_limited_phone_search", 400, "P0001"));
    for (const char *market : {"ci", "cr"}) {
        app::AppLanguage::instance()->setMarketId(QString::fromLatin1(market));
        for (const std::exception_ptr &failure : {fault, offline, tooMany}) {
            const QString words = app::failureReason(failure);
            EXPECT_FALSE(words.isEmpty());
            EXPECT_FALSE(words.contains(QStringLiteral("boom"))) << words.toStdString();
            EXPECT_FALSE(namesCode(words)) << words.toStdString();
        }
        EXPECT_NE(app::failureReason(fault), app::failureReason(offline));
        EXPECT_NE(app::failureReason(tooMany), app::failureReason(fault));
        EXPECT_NE(app::failureReason(tooMany), app::failureReason(offline));
        EXPECT_EQ(app::failureReason(searchPace), app::failureReason(tooMany));
    }
    app::AppLanguage::instance()->setMarketId(QStringLiteral("ci"));
    EXPECT_EQ(app::failureReason(std::make_exception_ptr(shared::AppointmentGoneError())),
              "ce rendez-vous n'existe plus.");
    EXPECT_EQ(app::asSentence(app::refusalReason(Refusal::SlotTaken)),
              "Ce créneau est déjà occupé par un autre rendez-vous de cet employé.");
}
