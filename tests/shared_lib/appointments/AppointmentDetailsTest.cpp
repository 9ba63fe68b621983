// An appointment's map read with the card's defaults, who may act on it, and the
// overdue-deposit rule.
#include "shared_lib/booking/AppointmentDetails.h"

#include <gtest/gtest.h>

using namespace brisq::shared;

namespace {

// A fixed UTC instant serves as "now" in every case, so no result depends on the clock or the day
// the suite runs.
const QDateTime now = QDateTime(QDate(2030, 1, 7), QTime(12, 0), Qt::UTC);

// Dates go into the maps in ISO form with milliseconds, so parsing them back must give the same
// instant that `EXPECT_EQ(d.start, start)` compares against.
QString iso(const QDateTime &instant)
{
    return instant.toString(Qt::ISODateWithMs);
}

} // namespace

TEST(AppointmentDetails, MissingKeysTakeTheCardsDefaults)
{
    // An empty map leaves every field to its default. The start falls back to `now` in local time
    // with zero duration, and `isPast(now)` is expected false, so an appointment that starts and
    // ends at the very instant of `now` does not count as past.
    const AppointmentDetails d = appointmentDetailsOf({}, now);
    EXPECT_EQ(d.status, "confirmed");
    EXPECT_EQ(d.start, now.toLocalTime());
    EXPECT_EQ(d.durationMinutes, 0);
    EXPECT_EQ(d.sessionNumber, "?");
    EXPECT_EQ(d.totalSessions, "?");
    EXPECT_FALSE(d.hasClientId);
    EXPECT_FALSE(d.hasQuestionnaire);
    EXPECT_FALSE(d.isPast(now));
}

TEST(AppointmentDetails, ColumnsAndLegacyKeysReadAlike)
{
    const QDateTime start = now.addDays(1);
    // The same appointment is written twice: once with the table's snake_case columns and the
    // duration as the text "45", once with the legacy camelCase keys and the duration as the
    // double 45.0. Both must read into identical fields.
    const QVariantMap row{{"appointment_date", iso(start)},
                          {"service_name", "Coupe"},
                          {"client_name", "Eva"},
                          {"duration", "45"},
                          {"is_multi_session", true},
                          {"session_number", 2},
                          {"total_sessions", 5}};
    const QVariantMap legacy{{"date", iso(start)}, {"service", "Coupe"},     {"clientName", "Eva"},
                             {"duration", 45.0},   {"isMultiSession", true}, {"sessionNumber", 2},
                             {"totalSessions", 5}};
    for (const QVariantMap &map : {row, legacy}) {
        const AppointmentDetails d = appointmentDetailsOf(map, now);
        EXPECT_EQ(d.start, start);
        EXPECT_EQ(d.serviceName, "Coupe");
        EXPECT_EQ(d.clientName, "Eva");
        EXPECT_EQ(d.durationMinutes, 45); // "45" as text too
        // The end is derived from the start plus the duration: 45 minutes are 2700 seconds after
        // the start.
        EXPECT_EQ(d.end(), start.addSecs(45 * 60));
        EXPECT_TRUE(d.isMultiSession);
        // Session numbers come out as text. The integers 2 and 5 read as "2" and "5", and they
        // default to "?" when absent, as the first case shows.
        EXPECT_EQ(d.sessionNumber + "/" + d.totalSessions, "2/5");
    }
}

TEST(AppointmentDetails, AnswersAreLabelledByTheirQuestionElseByTheirKey)
{
    // The questionnaire mixes a labelled entry (q1), an entry without a question (q3) and a bare
    // string that is not a map. The answers also include q2, which has no entry in the list.
    const QVariantMap map{
        {"questionnaire", QVariantList{QVariantMap{{"id", "q1"}, {"question", "Allergies ?"}},
                                       QVariantMap{{"id", "q3"}}, // no question: not a label
                                       QString("not a question")}},
        {"questionnaire_answers", QVariantMap{{"q1", false}, {"q2", "Oui"}, {"q3", QVariant()}}}};
    const AppointmentDetails d = appointmentDetailsOf(map, now);
    ASSERT_TRUE(d.hasQuestionnaire);
    // Three answers result. q1 and q3 come in list order and q2 is appended; the bare string adds
    // nothing. A `false` answer and a null answer are both kept rather than dropped.
    ASSERT_EQ(d.answers.size(), 3);
    EXPECT_EQ(d.answers[0].label, "Allergies ?");
    EXPECT_EQ(d.answers[0].answer, QVariant(false));
    EXPECT_EQ(d.answers[1].label, "q3");
    EXPECT_TRUE(d.answers[1].answer.isNull());
    EXPECT_EQ(d.answers[2].label, "q2") << "an answer outside the questionnaire comes last";
}

TEST(AppointmentDetails, AnswersFollowTheQuestionnairesOrder)
{
    // The map's keys sort the other way round: the order shown must come from the list.
    const QVariantMap map{
        {"questionnaire",
         QVariantList{QVariantMap{{"id", "zeta"}, {"question", "Type de cheveux ?"}},
                      QVariantMap{{"id", "mid"}}, // unlabelled: keeps its place, named by key
                      QVariantMap{{"id", "alpha"}, {"question", "Allergies ?"}},
                      QVariantMap{{"id", "unanswered"}, {"question", "Jamais répondu"}}}},
        {"questionnaire_answers",
         QVariantMap{{"alpha", "Aucune"}, {"beta", true}, {"mid", "x"}, {"zeta", "Frisés"}}}};
    // Trace: zeta, then mid (no question, so labelled by its key), then alpha. "unanswered" has no
    // answer, so it is skipped. "beta" is outside the list, so it goes last: four labels in all,
    // although sorting the keys would give the reverse order.
    const AppointmentDetails d = appointmentDetailsOf(map, now);
    QStringList labels;
    for (const QuestionnaireAnswer &a : d.answers)
        labels << a.label;
    EXPECT_EQ(labels, QStringList({"Type de cheveux ?", "mid", "Allergies ?", "beta"}));
    // The label comparison above can fail without stopping the case, so the size is asserted
    // before the answers are indexed.
    ASSERT_EQ(d.answers.size(), 4);
    EXPECT_EQ(d.answers[0].answer, QVariant("Frisés"));
    EXPECT_EQ(d.answers[2].answer, QVariant("Aucune"));
}

TEST(AppointmentDetails, OnlyTheAppointmentsOwnPersonOrItsSalonsOwnerMayAct)
{
    // The appointment belongs to the salon "owner" and to the person "lu".
    const QVariantMap appointment{{"pro_id", "owner"}, {"employee_id", "lu"}};
    struct Case {
        const char *who;
        // Traced through the cases, the role's second entry is matched against `pro_id` and its
        // fourth against `employee_id`, while the leading flag separates owners from staff.
        RoleInfo role;
        bool mayAct;
    };
    // Each refusal differs from its allowed counterpart in one entry only: another salon id, or
    // another person id under the same salon.
    const Case cases[] = {
        {"the salon's owner", {true, "owner", "owner", "owner"}, true},
        {"another salon's owner", {true, "other", "owner", "other"}, false},
        {"the employee it belongs to", {false, "owner", "employee", "lu"}, true},
        {"a colleague employee", {false, "owner", "employee", "max"}, false},
        {"the collaborator it belongs to", {false, "owner", "collaborator", "lu"}, true},
        {"a colleague collaborator", {false, "owner", "collaborator", "zoe"}, false},
        {"nobody signed in", {false, "", "employee", ""}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mayActOnAppointment(c.role, appointment), c.mayAct) << c.who;
    // A salon owner's own appointment without an employee.
    EXPECT_FALSE(mayActOnAppointment({false, "x", "employee", "y"}, {{"pro_id", "y"}}));
}

TEST(AppointmentDetails, OverdueDepositsAreCancelledForTheirReason)
{
    struct Case {
        const char *what;
        QVariantMap row;
        // An empty optional means the rule leaves the appointment alone. A value is the cancel
        // reason it should be given.
        std::optional<QString> reason;
    };
    const QString before = iso(now.addSecs(-60));
    // The base row is overdue in every respect: a deposit required, still confirmed, still
    // pending, and a deadline one minute past.
    const QVariantMap base{{"prepayment_required", true},
                           {"status", "confirmed"},
                           {"prepayment_deadline", before},
                           {"prepayment_status", "pending"}};
    // Each case copies the base row and overrides one key, so the key that changes is the sole
    // cause of the different outcome.
    auto with = [&](const QString &key, const QVariant &value) {
        QVariantMap row = base;
        row.insert(key, value);
        return row;
    };
    // The deadline at exactly `now` still cancels, so the boundary counts as overdue. A deadline
    // 60 seconds ahead, an unparsable deadline, a null deposit status, a submitted deposit, a
    // cancelled status or no deposit required each give no reason.
    const Case cases[] = {
        {"pending after the deadline", base, QString("prepayment_not_submitted")},
        {"rejected after the deadline", with("prepayment_status", "rejected"),
         QString("prepayment_rejected")},
        {"deadline exactly now", with("prepayment_deadline", iso(now)),
         QString("prepayment_not_submitted")},
        {"submitted", with("prepayment_status", "submitted"), std::nullopt},
        {"no deposit status", with("prepayment_status", QVariant()), std::nullopt},
        {"deadline still ahead", with("prepayment_deadline", iso(now.addSecs(60))), std::nullopt},
        {"unreadable deadline", with("prepayment_deadline", "demain"), std::nullopt},
        {"already cancelled", with("status", "cancelled"), std::nullopt},
        {"no deposit required", with("prepayment_required", false), std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(overdueDepositReason(c.row, now), c.reason) << c.what;
}
