#pragma once

// The salon's return-offer settings (one row under the owner's id) and the rules of their
// editor: the inactivity threshold in steps of 15 days, the reward value checked against the
// reward type on every change of either, the message stored trimmed or null.
//
//   ReactivationSettings s = ReactivationSettings::fromRow(row);
//   s = s.copyWith({.rewardType = ReactivationReward::Percent});
//   if (rewardValueProblem(s.rewardType, valueText)) { /* refuse the save, say why */ }
#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace brisq::shared {

enum class ReactivationReward { Percent, Amount };

// The fields copyWith replaces; a field left empty keeps its value.
struct ReactivationChanges {
    std::optional<bool> active = std::nullopt;
    std::optional<int> inactivityDays = std::nullopt;
    std::optional<ReactivationReward> rewardType = std::nullopt;
    std::optional<double> rewardValue = std::nullopt;
    std::optional<int> offerValidityDays = std::nullopt;
    std::optional<QString> message = std::nullopt;
};

struct ReactivationSettings {
    static constexpr int defaultInactivityDays = 90;
    static constexpr double defaultRewardValue = 15;
    static constexpr int defaultOfferValidityDays = 30;

    bool active = false;
    int inactivityDays = defaultInactivityDays;
    ReactivationReward rewardType = ReactivationReward::Percent;
    double rewardValue = defaultRewardValue;
    int offerValidityDays = defaultOfferValidityDays;
    QString message;

    // A row as the table gives it; none, or missing columns, read as the defaults above. Any
    // reward type other than "amount" reads as a percentage.
    static ReactivationSettings fromRow(const std::optional<QVariantMap> &row);

    ReactivationSettings copyWith(const ReactivationChanges &changes) const;

    // The row to upsert under the owner's id, dated `now` (UTC); a blank message is null.
    QVariantMap toRow(const QString &ownerId, const QDateTime &now) const;

    bool operator==(const ReactivationSettings &) const = default;
};

// The offer's validity the screen offers, in days.
inline constexpr int offerValidityChoices[] = {7, 14, 30, 60, 90};
inline constexpr int inactivityDaysMin = 30;
inline constexpr int inactivityDaysMax = 360;
inline constexpr int inactivityDaysStep = 15;

// The slider's value as stored: to the nearest multiple of 15, held between 30 and 360.
int snappedInactivityDays(double sliderValue);

// Why the typed reward value cannot be saved for the type: none when it can.
enum class RewardValueProblem {
    NotANumber,   // empty or not digits
    NotPositive,  // 0
    AbovePercent, // a percentage above 100
};
std::optional<RewardValueProblem> rewardValueProblem(ReactivationReward type, const QString &text);

// The typed value when it can be saved for the type; none otherwise.
std::optional<double> acceptedRewardValue(ReactivationReward type, const QString &text);

// The value as the field shows it: a whole number, no decimals.
QString rewardValueText(double value);

// The settings screen's working copy: the settings with the reward value as typed. The value
// typed is the value saved: it is checked against the reward type on every edit and every
// switch of type, and a value the type does not allow (150 %, or a fixed 5,000 switched to a
// percentage) blocks the save instead of leaving an older value to be saved in its place.
class ReactivationDraft {
public:
    explicit ReactivationDraft(ReactivationSettings loaded);

    const ReactivationSettings &settings() const { return m_settings; }
    const QString &valueText() const { return m_valueText; }

    void change(const ReactivationChanges &changes); // the reward value is set through the text
    void setValueText(const QString &text);
    void setRewardType(ReactivationReward type);

    // Why the typed value cannot be saved with the current type; none when it can.
    std::optional<RewardValueProblem> valueProblem() const;

    // The settings to save, the message replaced by `message`; none while valueProblem().
    std::optional<ReactivationSettings> toSave(const QString &message) const;

private:
    ReactivationSettings m_settings;
    QString m_valueText;
};

} // namespace brisq::shared
