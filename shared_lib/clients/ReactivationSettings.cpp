/*
 * Converts the reactivation settings between the stored row and ReactivationSettings, checks the
 * reward value typed into the form, and keeps an editing draft. fromRow falls back to the default
 * for each missing or unreadable column. ReactivationDraft keeps the settings beside the reward
 * text exactly as typed. A change of type rechecks that text, only accepted text updates
 * rewardValue, and toSave builds the settings to write only while the text is accepted.
 */
#include "shared_lib/clients/ReactivationSettings.h"

#include "shared_lib/constants/ClientSegmentTables.h"

#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace brisq::shared {

namespace {
namespace rs = tables::reactivation_settings;

int wholeOr(const QVariantMap &row, QLatin1StringView column, int fallback)
{
    bool ok = false;
    const double value = row.value(column).toDouble(&ok);
    return ok && !row.value(column).isNull() ? int(std::lround(value)) : fallback;
}

} // namespace

ReactivationSettings ReactivationSettings::fromRow(const std::optional<QVariantMap> &row)
{
    ReactivationSettings s;
    // Without a row, every field keeps its default.
    if (!row)
        return s;
    const QVariantMap &r = *row;
    s.active = r.value(rs::col::active).toBool();
    s.inactivityDays = wholeOr(r, rs::col::inactivity_days, defaultInactivityDays);
    // Only the exact amount text gives Amount; any other type, or a missing one, is Percent.
    s.rewardType = r.value(rs::col::reward_type).toString() == rs::reward_type::amount
                       ? ReactivationReward::Amount
                       : ReactivationReward::Percent;
    bool ok = false;
    const double value = r.value(rs::col::reward_value).toDouble(&ok);
    // Kept as stored, without rounding, unlike the day counts.
    s.rewardValue = ok && !r.value(rs::col::reward_value).isNull() ? value : defaultRewardValue;
    s.offerValidityDays = wholeOr(r, rs::col::offer_validity_days, defaultOfferValidityDays);
    // A null message reads as an empty string.
    s.message = r.value(rs::col::message).toString();
    return s;
}

ReactivationSettings ReactivationSettings::copyWith(const ReactivationChanges &changes) const
{
    // Each field that changes leaves unset keeps its current value.
    ReactivationSettings s = *this;
    s.active = changes.active.value_or(active);
    s.inactivityDays = changes.inactivityDays.value_or(inactivityDays);
    s.rewardType = changes.rewardType.value_or(rewardType);
    s.rewardValue = changes.rewardValue.value_or(rewardValue);
    s.offerValidityDays = changes.offerValidityDays.value_or(offerValidityDays);
    s.message = changes.message.value_or(message);
    return s;
}

QVariantMap ReactivationSettings::toRow(const QString &ownerId, const QDateTime &now) const
{
    // A message made only of blanks is written as null rather than as an empty string.
    const QString trimmed = message.trimmed();
    return {
        {rs::col::pro_id, ownerId},
        {rs::col::active, active},
        {rs::col::inactivity_days, inactivityDays},
        {rs::col::reward_type, rewardType == ReactivationReward::Amount
                                   ? QString(rs::reward_type::amount)
                                   : QString(rs::reward_type::percent)},
        {rs::col::reward_value, rewardValue},
        {rs::col::offer_validity_days, offerValidityDays},
        {rs::col::message, trimmed.isEmpty() ? QVariant() : QVariant(trimmed)},
        {rs::col::updated_at, now.toTimeZone(QTimeZone::utc()).toString(Qt::ISODateWithMs)},
    };
}

int snappedInactivityDays(double sliderValue)
{
    // Rounds to the nearest multiple of 15, then holds the result within 30..360. 52 gives 3.47,
    // so 45. 37.5 gives 2.5, rounded to 3, so 45. 10 gives 15, raised to 30. 400 gives 405, held
    // at 360.
    return std::clamp(int(std::lround(sliderValue / 15.0)) * 15, 30, 360);
}

std::optional<RewardValueProblem> rewardValueProblem(ReactivationReward type, const QString &text)
{
    const QString digits = text.trimmed();
    // Only ASCII digits pass, so "12.5", "-5" and "1,5" are NotANumber; neither decimals nor signs
    // can be entered.
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(),
                                         [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return RewardValueProblem::NotANumber;
    const double value = digits.toDouble();
    // Text made only of digits can still be zero, as with "0" or "00".
    if (value <= 0)
        return RewardValueProblem::NotPositive;
    // Amounts have no upper bound; only percentages stop at 100.
    if (type == ReactivationReward::Percent && value > 100)
        return RewardValueProblem::AbovePercent;
    return std::nullopt;
}

std::optional<double> acceptedRewardValue(ReactivationReward type, const QString &text)
{
    if (rewardValueProblem(type, text))
        return std::nullopt;
    // Parses the same trimmed text the check accepted.
    return text.trimmed().toDouble();
}

QString rewardValueText(double value)
{
    // A stored 12.5 shows as "13", and toSave then saves 13, because it reads the text.
    return QString::number(std::llround(value));
}

ReactivationDraft::ReactivationDraft(ReactivationSettings loaded)
    : m_settings(std::move(loaded))
    , m_valueText(rewardValueText(m_settings.rewardValue))
{
}

void ReactivationDraft::change(const ReactivationChanges &changes)
{
    ReactivationChanges kept = changes;
    // The reward value changes only through its text, so any value in changes is dropped here.
    kept.rewardValue.reset();
    m_settings = m_settings.copyWith(kept);
    // The type is applied again through setRewardType so the current text is rechecked against it.
    // Text "150" accepted as an amount keeps rewardValue at 150 after a switch to percent, while
    // valueProblem reports AbovePercent.
    if (changes.rewardType)
        setRewardType(*changes.rewardType);
}

void ReactivationDraft::setValueText(const QString &text)
{
    // The text is kept even when it is rejected, so the form shows what was typed, while
    // rewardValue keeps the last accepted number.
    m_valueText = text;
    if (const std::optional<double> value = acceptedRewardValue(m_settings.rewardType, text))
        m_settings.rewardValue = *value;
}

void ReactivationDraft::setRewardType(ReactivationReward type)
{
    m_settings.rewardType = type;
    setValueText(m_valueText);
}

std::optional<RewardValueProblem> ReactivationDraft::valueProblem() const
{
    return rewardValueProblem(m_settings.rewardType, m_valueText);
}

std::optional<ReactivationSettings> ReactivationDraft::toSave(const QString &message) const
{
    // Reads the text, not m_settings.rewardValue, so a rejected text blocks the save even if an
    // earlier value was accepted.
    const std::optional<double> value = acceptedRewardValue(m_settings.rewardType, m_valueText);
    if (!value)
        return std::nullopt;
    // The message passed in replaces the draft's message; every other field is the draft's own.
    return m_settings.copyWith({.rewardValue = *value, .message = message});
}

} // namespace brisq::shared
