/*
 * Checks the French and Spanish wording that the availability screens give to write failures,
 * weekly hour faults and day summaries. The language follows the market id set on the shared
 * AppLanguage instance: "ci" gives French and "cr" gives Spanish. Each test therefore sets the
 * market before asserting and leaves it on "ci" at its end, so the tests that follow start in
 * French whatever order they run in.
 */
#include "apps/pro/l10n/availability/AvailabilityTexts.h"

#include "apps/pro/l10n/AppLanguage.h"
#include "platform/backend_client/common/BackendError.h"
#include "shared_lib/availability/AvailabilityErrors.h"

#include <gtest/gtest.h>

using namespace brisq;
using namespace brisq::app::availability;

// A failed write is worded by what refused it, in both languages; neither another backend nor
// the failure's own text is shown.
TEST(AvailabilityTexts, WriteFailures)
{
    // Each case pairs a thrown error with its expected text in both languages. Holding it as an
    // exception_ptr lets errors of unrelated types go through the same writeFailureMessage call.
    struct Case {
        const char *name;
        std::exception_ptr failure;
        const char *french;
        const char *spanish;
    };
    // The two REST errors are told apart by status and code: the 403 with code "42501" is worded
    // as a refused permission, and the bare 500 falls to the generic retry text. The
    // shared-library errors get their own wording.
    const Case cases[] = {
        {"permission", std::make_exception_ptr(backend::RestError("denied", 403, "42501")),
         "Permission refusée : votre compte n'a pas le droit de faire cette modification.",
         "Permiso denegado: tu cuenta no tiene derecho a hacer este cambio."},
        {"other", std::make_exception_ptr(backend::RestError("boom", 500)),
         "Erreur : une erreur inattendue est survenue. Réessayez.",
         "Error: ocurrió un error inesperado. Inténtalo de nuevo."},
        {"owner only", std::make_exception_ptr(shared::NotSalonOwnerError()),
         "Seul le propriétaire du salon peut faire cette modification.",
         "Solo el propietario del negocio puede hacer este cambio."},
        {"inverted window",
         std::make_exception_ptr(shared::RuleRefusedError(shared::RuleProblem::EndNotAfterStart)),
         "L'heure de fin doit être après l'heure de début.",
         "La hora de fin debe ser posterior a la de inicio."},
    };
    for (const Case &c : cases) {
        app::AppLanguage::instance()->setMarketId(QStringLiteral("ci"));
        EXPECT_EQ(writeFailureMessage(c.failure), QString::fromUtf8(c.french)) << c.name;
        app::AppLanguage::instance()->setMarketId(QStringLiteral("cr"));
        EXPECT_EQ(writeFailureMessage(c.failure), QString::fromUtf8(c.spanish)) << c.name;
        // Besides the exact text, the message must not show another backend's name or the raw
        // failure text "boom".
        EXPECT_FALSE(writeFailureMessage(c.failure).contains(QStringLiteral("Firestore")));
        EXPECT_FALSE(writeFailureMessage(c.failure).contains(QStringLiteral("boom")));
    }
    // Restored so that later tests start in French.
    app::AppLanguage::instance()->setMarketId(QStringLiteral("ci"));
}

// Each check of the week has its message, named after the day.
TEST(AvailabilityTexts, WeekFaultMessages)
{
    app::AppLanguage::instance()->setMarketId(QStringLiteral("ci"));
    using P = shared::DayProblem;
    // Day indexes count from Monday as 0, so 1 is Mardi and 6 is Dimanche. Each problem kind has
    // its own sentence after the day name.
    const std::pair<shared::WeekFault, const char *> french[] = {
        {{1, P::CloseNotAfterOpen}, "Mardi : l'heure de fermeture doit être après l'ouverture"},
        {{0, P::BreakNotAfterStart}, "Lundi : la fin de la coupure doit être après son début"},
        {{6, P::BreakOutsideOpening},
         "Dimanche : la coupure doit tenir entre l'ouverture et la fermeture"},
        {{2, P::BreaksOverlap}, "Mercredi : deux coupures se chevauchent"},
    };
    for (const auto &[fault, text] : french)
        EXPECT_EQ(weekFaultMessage(fault), QString::fromUtf8(text));
    app::AppLanguage::instance()->setMarketId(QStringLiteral("cr"));
    EXPECT_EQ(weekFaultMessage({5, P::BreaksOverlap}),
              QStringLiteral("Sábado: dos descansos se solapan"));
    // An unrecognised key gives the Spanish unknown-day word: "lunes" is not accepted as a key
    // even while the language is Spanish.
    EXPECT_EQ(weekdayNameOfKey(QStringLiteral("lunes")), QStringLiteral("Desconocido"));
    app::AppLanguage::instance()->setMarketId(QStringLiteral("ci"));
}

TEST(AvailabilityTexts, DaySummary)
{
    app::AppLanguage::instance()->setMarketId(QStringLiteral("ci"));
    // Times are minutes since midnight: 9*60 is 09:00 and 12*60+30 is 12:30. The break splits the
    // day into two ranges joined by the spaced middle dot.
    const shared::DayOpening day(9 * 60, 18 * 60, false,
                                 {shared::OpeningBreak(12 * 60 + 30, 14 * 60)});
    EXPECT_EQ(daySummary(day), QString::fromUtf8("09:00 – 12:30  ·  14:00 – 18:00"));
    EXPECT_EQ(daySummary(day.copyWith({.closed = true})), QStringLiteral("Fermé"));
    // Open with a closing not after its opening: as typed, never "Fermé" beside an open switch.
    EXPECT_EQ(daySummary(shared::DayOpening(600, 540)), QString::fromUtf8("10:00 – 09:00"));
    EXPECT_EQ(daySummary(shared::DayOpening(600, 600)), QString::fromUtf8("10:00 – 10:00"));
    // A break covering the whole opening leaves no range to show, and that summary is the closed
    // word. An inverted open day, by contrast, is shown as typed.
    EXPECT_EQ(daySummary(shared::DayOpening(600, 660, false, {shared::OpeningBreak(600, 660)})),
              QStringLiteral("Fermé"))
        << "no range left";
}
