/*
 * Shows a choice between a favourites audience and a tier audience as pills, with one chip per
 * tier under them. Every click goes through choose, which stores the choice, redraws and reports
 * it. render alone sets the texts and the selection, so a language change or setChoice only needs
 * to call it. The tier pill and the chip box exist only when tiers were given; the no-tiers hint
 * exists only when none were.
 */
#include "apps/pro/screens/relation/AudiencePicker.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/relation/RelationTexts.h"
#include "apps/pro/theme/RelationStyles.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavPill.h"
#include "apps/pro/widgets/duruvav/FlowLayout.h"

#include <QLabel>
#include <QVBoxLayout>

namespace brisq::app::relation {

AudiencePicker::AudiencePicker(std::function<QString()> heading,
                               QList<shared::LoyaltyTier> tiers, QWidget *parent)
    : QWidget(parent)
    , m_heading(std::move(heading))
    , m_tiers(std::move(tiers))
{
    setObjectName(QStringLiteral("audiencePicker"));
    const st::RelationStyle &style = st::relation;
    m_headingLabel = themedLabel(QString(), style.heading, &AppThemeColors::textPrimary, this);

    auto *pills = new QWidget(this);
    auto *pillFlow = new FlowLayout(style.pillSpacing, style.pillSpacing, pills);
    pillFlow->setContentsMargins(0, 0, 0, 0);
    m_favorites = new DuruvavPill(QString(), true, st::pill.font.size, pills);
    m_favorites->setObjectName(QStringLiteral("audienceFavorites"));
    pillFlow->addWidget(m_favorites);
    connect(m_favorites, &QAbstractButton::clicked, this,
            [this] { choose({shared::OutreachAudience::Favorites, std::nullopt}); });
    if (!m_tiers.isEmpty()) {
        m_tier = new DuruvavPill(QString(), false, st::pill.font.size, pills);
        m_tier->setObjectName(QStringLiteral("audienceTier"));
        pillFlow->addWidget(m_tier);
        connect(m_tier, &QAbstractButton::clicked, this, [this] {
            // The tier pill picks the first tier in the given list; a chip click can then narrow
            // to another tier.
            choose({shared::OutreachAudience::Tier, m_tiers.first().key});
        });
    }

    m_chipBox = new QWidget(this);
    m_chipFlow = new FlowLayout(style.pillSpacing, style.pillSpacing, m_chipBox);
    m_chipFlow->setContentsMargins(0, 0, 0, 0);
    for (const shared::LoyaltyTier &tier : m_tiers) {
        auto *chip = new DuruvavPill(tierChipLabel(tier.label), false, st::pill.font.size,
                                     m_chipBox);
        chip->setObjectName(QStringLiteral("audienceTierChip"));
        chip->setProperty("tierKey", tier.key);
        m_chipFlow->addWidget(chip);
        m_chips.append(chip);
        // The key is copied so each chip's lambda keeps its own tier.
        const QString key = tier.key;
        connect(chip, &QAbstractButton::clicked, this,
                [this, key] { choose({shared::OutreachAudience::Tier, key}); });
    }
    if (m_tiers.isEmpty()) {
        m_noTiers = noteLabel(QString(), this);
        m_noTiers->setObjectName(QStringLiteral("audienceNoTiers"));
    }
    m_advice = noteLabel(QString(), this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(style.lineGap);
    column->addWidget(m_headingLabel);
    column->addWidget(pills);
    column->addWidget(m_chipBox);
    if (m_noTiers)
        column->addWidget(m_noTiers);
    column->addWidget(m_advice);
    // The heading comes from a function, so each language change reads it anew.
    AppLocalizationsX::onLanguageChanged(this, [this] { render(); });
}

void AudiencePicker::setChoice(const AudienceChoice &choice)
{
    m_choice = choice;
    render();
}

void AudiencePicker::choose(const AudienceChoice &choice)
{
    // Re-clicking the current choice changes nothing and emits no signal, so listeners are not
    // told twice.
    if (choice == m_choice)
        return;
    m_choice = choice;
    render();
    Q_EMIT changed(m_choice);
}

void AudiencePicker::render()
{
    const bool tier = m_choice.audience == shared::OutreachAudience::Tier;
    m_headingLabel->setText(m_heading());
    m_favorites->setText(favoritesPillLabel());
    // Any audience other than Tier counts as favourites for the pill selection.
    m_favorites->setSelected(!tier);
    if (m_tier) {
        m_tier->setText(tierPillLabel());
        m_tier->setSelected(tier);
    }
    // Example: with tiers A and B and the choice {Tier, B}, only chip B is selected; under
    // Favorites no chip is.
    for (DuruvavPill *chip : m_chips)
        chip->setSelected(tier && m_choice.minTier == chip->property("tierKey").toString());
    // The chips show only while the tier audience is chosen; with no tiers the box stays hidden
    // either way.
    m_chipBox->setVisible(tier && !m_chips.isEmpty());
    if (m_noTiers)
        m_noTiers->setText(noTiersHint());
    m_advice->setText(audienceAdvice());
    updateGeometry();
}

} // namespace brisq::app::relation
