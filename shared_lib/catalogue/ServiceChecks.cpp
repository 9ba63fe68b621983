/*
 * Validates a service draft in the form's order, and parses the amounts and whole numbers typed
 * into it. visibleFields decides which fields are checked, and fieldProblem checks one of them.
 * firstDraftProblem runs the visible fields first, returning a bare FieldInvalid on the first that
 * fails, and only then applies the draft-wide rules. parseAmount and parseWholeNumber read every
 * typed number that fieldProblem checks.
 */
#include "shared_lib/catalogue/ServiceChecks.h"

#include "shared_lib/booking/OpeningHours.h"
#include "shared_lib/booking/StoredValues.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/constants/CatalogueTables.h"
#include "shared_lib/constants/TableConventions.h"
#include "shared_lib/services/RoleInfo.h"

#include <QRegularExpression>
#include <QTime>

namespace brisq::shared {

namespace {

namespace svc = tables::services;

bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

std::optional<FieldProblem> amountProblem(const QString &text)
{
    // Blank is tested before parsing, so whitespace-only text reports Required rather than
    // NotAnAmount.
    if (blank(text))
        return FieldProblem::Required;
    if (!parseAmount(text))
        return FieldProblem::NotAnAmount;
    return std::nullopt;
}

bool hasPaymentMeans(const ServiceDraft &d)
{
    // A card link counts only while card payment is on; a payment phone number counts on its own.
    return !blank(d.sinpePhone) || (d.cardPaymentEnabled && !blank(d.cardPaymentLink));
}

bool closesAfterOpening(const DayHours &hours)
{
    const QTime open = QTime::fromString(hours.open, tables::timeFormat);
    const QTime close = QTime::fromString(hours.close, tables::timeFormat);
    // Unreadable text gives an invalid QTime and fails the check; equal times fail too, so 09:00
    // to 09:00 is a problem.
    return open.isValid() && close.isValid() && open < close;
}

} // namespace

QList<ServiceField> visibleFields(const ServiceDraft &d)
{
    QList<ServiceField> fields{ServiceField::Name};
    // Any price type other than range, including an unknown one, shows the single price field.
    if (d.priceType == svc::price_type::range)
        fields << ServiceField::PriceMin << ServiceField::PriceMax;
    else
        fields << ServiceField::Price;
    if (d.hasPromotion)
        fields << ServiceField::PromotionTitle << ServiceField::PromotionPercent;
    // A percentage deposit shows no amount field, so its amount is never checked.
    if (d.prepaymentEnabled && d.prepaymentType == svc::prepayment_type::fixed)
        fields << ServiceField::PrepaymentAmount;
    return fields;
}

std::optional<FieldProblem> fieldProblem(const ServiceDraft &d, ServiceField field)
{
    switch (field) {
    case ServiceField::Name:
        return blank(d.name) ? std::optional(FieldProblem::Required) : std::nullopt;
    case ServiceField::Price:
        return amountProblem(d.price);
    case ServiceField::PriceMin:
        return amountProblem(d.priceMin);
    case ServiceField::PriceMax: {
        if (const std::optional<FieldProblem> problem = amountProblem(d.priceMax))
            return problem;
        // This line is reached only when the maximum parses, so the dereference below holds. An
        // unreadable minimum counts as 0: a maximum of "10" over a minimum of "abc" passes here,
        // and the minimum fails on its own as PriceMin.
        const double minimum = parseAmount(d.priceMin).value_or(0);
        return *parseAmount(d.priceMax) > minimum ? std::nullopt
                                                  : std::optional(FieldProblem::NotAboveMinimum);
    }
    case ServiceField::PromotionTitle:
        return blank(d.promotionTitle) ? std::optional(FieldProblem::Required) : std::nullopt;
    case ServiceField::PromotionPercent: {
        const std::optional<int> percent = parseWholeNumber(d.promotionPercent);
        // parseWholeNumber already refuses signs and decimals, so "50" passes, while "0", "101",
        // "-5" and "12.5" all fail.
        return percent && *percent >= 1 && *percent <= 100
                   ? std::nullopt
                   : std::optional(FieldProblem::PercentOutOfRange);
    }
    case ServiceField::PrepaymentAmount: {
        const std::optional<int> amount = parseWholeNumber(d.prepaymentAmount);
        return amount && *amount > 0 ? std::nullopt
                                     : std::optional(FieldProblem::DepositNotPositive);
    }
    }
    return std::nullopt;
}

std::optional<DraftProblem> firstDraftProblem(const ServiceDraft &d)
{
    for (ServiceField field : visibleFields(d)) {
        // The failing field is not carried in the result; a caller that needs it must ask
        // fieldProblem field by field.
        if (fieldProblem(d, field))
            return DraftProblem{ServiceProblem::FieldInvalid, {}};
    }
    // durationMinutes is hours * 60 + minutes, so 0 h 4 min fails and 1 h 0 min passes.
    if (d.durationMinutes() < kMinServiceMinutes)
        return DraftProblem{ServiceProblem::DurationTooShort, {}};
    // Whoever saves: a deposit nobody can pay blocks every booking of the service.
    if (d.prepaymentEnabled && !hasPaymentMeans(d))
        return DraftProblem{ServiceProblem::DepositWithoutPaymentMeans, {}};
    if (d.restricted) {
        if (d.weekdays.isEmpty())
            return DraftProblem{ServiceProblem::NoWeekday, {}};
        // Days are walked in weekdayKeys order, not in the order they were selected, so the
        // reported day is the first failing one in that order. A selected day without its own
        // hours is not checked.
        for (QLatin1StringView day : weekdayKeys) {
            const auto hours = d.dayHours.constFind(QString(day));
            if (d.weekdays.contains(QString(day)) && hours != d.dayHours.cend() &&
                !closesAfterOpening(*hours))
                return DraftProblem{ServiceProblem::DayClosesBeforeOpening, QString(day)};
        }
    }
    // Checked only while group booking is on, and against the places per slot, not against
    // maxBookings.
    if (d.groupBooking && d.lowStockThreshold > d.slotCapacity)
        return DraftProblem{ServiceProblem::ThresholdAbovePlaces, {}};
    return std::nullopt;
}

std::optional<double> parseAmount(const QString &typed)
{
    // The integral part: plain digits, or groups of three after one to three digits, the
    // groups split by one kind of separator (a space, a no-break space, a dot or a comma).
    static const QRegularExpression grouped(
        QStringLiteral("^[0-9]{1,3}([ \\x{00A0}\\x{202F}.,])[0-9]{3}(\\1[0-9]{3})*$"));
    static const QRegularExpression plain(QStringLiteral("^[0-9]+$"));
    // Splits off a last mark followed by one or two digits as decimals. With three digits after
    // the mark, as in "1.500", nothing matches, so the whole text goes on as the integral part and
    // reads as a grouped 1500.
    static const QRegularExpression decimals(QStringLiteral("^(.*[0-9])([.,])([0-9]{1,2})$"));
    const QString text = typed.trimmed();
    QString integral = text;
    QString fraction;
    QChar decimalMark;
    if (const QRegularExpressionMatch m = decimals.match(text); m.hasMatch()) {
        integral = m.captured(1);
        decimalMark = m.captured(2).at(0);
        fraction = m.captured(3);
    }
    QString digits;
    if (plain.match(integral).hasMatch()) {
        digits = integral;
    } else if (const QRegularExpressionMatch m = grouped.match(integral); m.hasMatch()) {
        if (m.captured(1).at(0) == decimalMark)
            return std::nullopt; // "1,500,50": the same mark cannot group and split decimals
        // Both patterns have passed, so dropping the separators leaves the digits in order: "1
        // 500" becomes "1500".
        for (const QChar c : integral) {
            if (c.isDigit())
                digits += c;
        }
    } else {
        return std::nullopt;
    }
    bool ok = false;
    const double value =
        (fraction.isEmpty() ? digits : digits + QLatin1Char('.') + fraction).toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

std::optional<int> parseWholeNumber(const QString &typed)
{
    // Trimming first lets " 42 " read as 42; signs and inner spaces still fail.
    return detail::decimalDigits(typed.trimmed());
}

bool mayManageDeposits(const RoleInfo &role)
{
    // Only the role string is compared, so any other role, including an empty one, may not manage
    // deposits.
    return role.role == tables::professionals::role::owner ||
           role.role == tables::professionals::role::collaborator;
}

} // namespace brisq::shared
