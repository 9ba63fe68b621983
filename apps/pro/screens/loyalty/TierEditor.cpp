#include "apps/pro/screens/loyalty/TierEditor.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/loyalty/LoyaltyProgrammeTexts.h"
#include "apps/pro/screens/loyalty/LoyaltyParts.h"
#include "apps/pro/theme/LoyaltyEditorStyles.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/common/VariantButton.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "apps/pro/widgets/duruvav/DuruvavToggle.h"
#include "apps/pro/widgets/duruvav/SectionRule.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisq::app::loyalty {

using shared::TierPerk;

TierEditor::TierEditor(QVariantMap tier, bool pointsMode, int visitsPerCycle, Callbacks callbacks,
                       QWidget *parent)
    : QWidget(parent)
    , m_tier(std::move(tier))
    , m_pointsMode(pointsMode)
    , m_visitsPerCycle(visitsPerCycle)
    , m_callbacks(std::move(callbacks))
    , m_label(nullptr)
    , m_remove(variantButton(common::deleteLabel(), ButtonVariant::Text, this))
    , m_threshold(new LoyaltyStepper(
          [this](int sign) {
              const int step = shared::thresholdStep(m_pointsMode);
              change(shared::withTierThreshold(m_tier,
                                               shared::tierThresholdOf(m_tier) + sign * step));
              if (m_callbacks.resort)
                  m_callbacks.resort();
          },
          this))
{
    setObjectName(QStringLiteral("loyaltyTierEditor"));
    const st::LoyaltyEditorStyle &style = st::loyaltyEditor;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(style.rowGap);

    DuruvavTextField::Options label;
    label.label = loyalty::tierNameLabel();
    label.hint = loyalty::tierNameHint();
    label.text = shared::tierLabelOf(m_tier);
    label.onChanged = [this](const QString &text) { change(shared::withTierLabel(m_tier, text)); };
    m_label = new DuruvavTextField(label, this);
    m_label->setObjectName(QStringLiteral("loyaltyTierLabel"));
    m_remove->setObjectName(QStringLiteral("loyaltyTierRemove"));
    connect(m_remove, &QPushButton::clicked, this, [this] {
        if (m_callbacks.remove)
            m_callbacks.remove();
    });
    auto *top = new QHBoxLayout;
    top->setSpacing(style.rowGap);
    top->addWidget(m_label, 1);
    top->addWidget(m_remove, 0, Qt::AlignBottom);
    column->addLayout(top);

    auto *threshold = new QHBoxLayout;
    threshold->setSpacing(style.rowGap);
    threshold->addWidget(themedLabel(loyalty::tierFromLabel(), st::font::bodyMedium,
                                     &AppThemeColors::textPrimary, this));
    threshold->addWidget(m_threshold);
    threshold->addWidget(
        themedLabel(m_pointsMode ? pointsSuffix().trimmed() : loyalty::visitsUnitLabel(),
                    st::font::bodyMedium, &AppThemeColors::textPrimary, this));
    threshold->addStretch(1);
    column->addLayout(threshold);

    column->addWidget(new SectionRule(loyalty::tierPerksHeading(), nullptr, this));
    column->addWidget(perkRow(TierPerk::Discount, loyalty::permanentDiscountLabel(), QString()));
    if (m_pointsMode) {
        column->addWidget(perkRow(TierPerk::PointsMultiplier, loyalty::boostedPointsLabel(),
                                  loyalty::boostedPointsHint()));
    } else {
        column->addWidget(perkRow(TierPerk::FasterReward, loyalty::fasterRewardLabel(), QString()));
    }
    DuruvavTextField::Options note;
    note.label = loyalty::otherPerkLabel();
    note.hint = loyalty::otherPerkHint();
    note.text = shared::tierNoteOf(m_tier);
    note.onChanged = [this](const QString &text) { change(shared::withTierNote(m_tier, text)); };
    m_note = new DuruvavTextField(note, this);
    m_note->setObjectName(QStringLiteral("loyaltyTierNote"));
    column->addWidget(m_note);
    renderPerks();
}

void TierEditor::change(const QVariantMap &tier)
{
    m_tier = tier;
    renderPerks();
    if (m_callbacks.changed)
        m_callbacks.changed(m_tier);
}

QWidget *TierEditor::perkRow(TierPerk perk, const QString &title, const QString &explanation)
{
    const st::LoyaltyEditorStyle &style = st::loyaltyEditor;
    auto *box = new QWidget(this);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(style.headingGap);
    auto *row = new QHBoxLayout;
    row->setSpacing(style.rowGap);
    QLabel *label = themedLabel(title, st::font::switchTitle, &AppThemeColors::textPrimary, box);
    label->setWordWrap(true);
    row->addWidget(label, 1);
    auto *stepper = new LoyaltyStepper(
        [this, perk](int sign) {
            const shared::PerkRange range = shared::perkRange(perk, m_visitsPerCycle);
            const int value = shared::tierPerkStep(m_tier, perk, m_visitsPerCycle) + sign * range.step;
            change(shared::withTierPerkStep(m_tier, perk, value));
        },
        box);
    row->addWidget(stepper);
    auto *toggle = new DuruvavToggle(
        false,
        [this, perk](bool on) {
            change(shared::withTierPerkSwitched(m_tier, perk, on, m_visitsPerCycle));
        },
        box);
    toggle->setAccessibleName(title);
    row->addWidget(toggle);
    column->addLayout(row);
    if (!explanation.isEmpty()) {
        QLabel *text = mutedText(explanation, box);
        column->addWidget(text);
        m_explanations.insert(perk, text);
    }
    m_toggles.insert(perk, toggle);
    m_steppers.insert(perk, stepper);
    return box;
}

QString TierEditor::perkText(TierPerk perk) const
{
    const int value = shared::tierPerkStep(m_tier, perk, m_visitsPerCycle);
    switch (perk) {
    case TierPerk::Discount:
        return QString::number(value) + QStringLiteral("%");
    case TierPerk::FasterReward:
        return QString::number(value) + loyalty::appointmentsSuffix();
    case TierPerk::PointsMultiplier:
        return QStringLiteral("×") + AppLocalizationsX::formatDecimal(value / 10.0, 1);
    case TierPerk::Note:
        return QString();
    }
    return QString();
}

void TierEditor::renderPerks()
{
    m_threshold->setState(QString::number(shared::tierThresholdOf(m_tier)),
                          shared::tierThresholdOf(m_tier) >= shared::thresholdStep(m_pointsMode),
                          true);
    for (auto it = m_toggles.cbegin(); it != m_toggles.cend(); ++it) {
        const TierPerk perk = it.key();
        const bool on = shared::tierHasPerk(m_tier, perk);
        it.value()->setValue(on);
        LoyaltyStepper *stepper = m_steppers.value(perk);
        stepper->setVisible(on);
        const shared::PerkRange range = shared::perkRange(perk, m_visitsPerCycle);
        const int value = shared::tierPerkStep(m_tier, perk, m_visitsPerCycle);
        stepper->setState(perkText(perk), value - range.step >= range.minimum,
                          value + range.step <= range.maximum);
        if (QLabel *explanation = m_explanations.value(perk))
            explanation->setVisible(on);
    }
}

} // namespace brisq::app::loyalty
