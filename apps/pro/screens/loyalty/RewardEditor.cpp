#include "apps/pro/screens/loyalty/RewardEditor.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/loyalty/LoyaltyProgrammeTexts.h"
#include "apps/pro/screens/loyalty/LoyaltyParts.h"
#include "apps/pro/theme/LoyaltyEditorStyles.h"
#include "apps/pro/widgets/common/AppDropdownField.h"
#include "apps/pro/widgets/common/LayoutClearing.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavPill.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "apps/pro/widgets/duruvav/FlowLayout.h"
#include "shared_lib/loyalty/LoyaltyRewards.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace brisq::app::loyalty {

using shared::RewardKind;

RewardEditor::RewardEditor(QVariantMap reward, QVariantList services,
                           std::function<void(const QVariantMap &)> onChanged, QWidget *parent)
    : QWidget(parent)
    , m_reward(std::move(reward))
    , m_services(std::move(services))
    , m_onChanged(std::move(onChanged))
    , m_discountChip(new DuruvavPill(loyalty::discountChipLabel(), false, st::pill.font.size, this))
    , m_freeChip(new DuruvavPill(loyalty::freeServiceChipLabel(), false, st::pill.font.size, this))
    , m_body(new QVBoxLayout)
{
    setObjectName(QStringLiteral("loyaltyRewardEditor"));
    const st::LoyaltyEditorStyle &style = st::loyaltyEditor;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(style.rowGap);
    auto *chips = new QHBoxLayout;
    chips->setSpacing(style.pillGap);
    chips->addWidget(m_discountChip);
    chips->addWidget(m_freeChip);
    chips->addStretch(1);
    column->addLayout(chips);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(style.rowGap);
    column->addLayout(m_body);
    connect(m_discountChip, &QAbstractButton::clicked, this, [this] {
        change(shared::withRewardKind(m_reward, RewardKind::Discount));
        renderBody();
    });
    connect(m_freeChip, &QAbstractButton::clicked, this, [this] {
        change(shared::withRewardKind(m_reward, RewardKind::FreeService));
        renderBody();
    });
    renderBody();
}

void RewardEditor::setReward(const QVariantMap &reward)
{
    if (reward == m_reward)
        return;
    const bool kindChanged = shared::rewardKindOf(reward) != shared::rewardKindOf(m_reward);
    m_reward = reward;
    if (kindChanged)
        renderBody();
    else
        showPercent();
}

void RewardEditor::change(const QVariantMap &reward)
{
    m_reward = reward;
    if (m_onChanged)
        m_onChanged(m_reward);
}

void RewardEditor::showPercent()
{
    m_keptPercent = shared::rewardDiscountPercentOf(m_reward);
    if (m_percent)
        m_percent->setText(QString::number(m_keptPercent));
}

void RewardEditor::renderBody()
{
    const st::LoyaltyEditorStyle &style = st::loyaltyEditor;
    const bool discount = shared::rewardKindOf(m_reward) == RewardKind::Discount;
    m_discountChip->setSelected(discount);
    m_freeChip->setSelected(!discount);
    clearLayout(m_body);
    m_percent = nullptr;
    m_service = nullptr;
    m_pills.clear();
    m_percentRefused = false;
    if (discount) {
        DuruvavTextField::Options options;
        options.hint = QStringLiteral("10");
        options.suffixText = QStringLiteral("%");
        m_keptPercent = shared::rewardDiscountPercentOf(m_reward);
        options.text = QString::number(m_keptPercent);
        options.inputHints = Qt::ImhDigitsOnly;
        options.boxWidth = style.percentFieldWidth; // the refusal reads whole under it
        // The message follows the last typing, not the text: the field shows the kept
        // percentage after a refusal, and the refusal is still what the person must read.
        options.validator = [this](const QString &) {
            return m_percentRefused ? loyalty::discountRangeText().arg(m_keptPercent) : QString();
        };
        // A refused percentage never leaves a value typed on the way (15 of 150) in the reward:
        // the reward keeps the percentage it had before the typing, the field shows it at once
        // (what is saved, and what leaving keeps) and the message says so. An emptied field is
        // being typed again and stays empty until it is left.
        options.onChanged = [this](const QString &typed) {
            const std::optional<int> percent = shared::typedDiscountPercent(typed);
            m_percentRefused = !percent;
            m_percent->validate();
            change(shared::withDiscountPercent(m_reward, percent.value_or(m_keptPercent)));
            if (!percent && !typed.trimmed().isEmpty())
                m_percent->setText(QString::number(m_keptPercent));
        };
        m_percent = new DuruvavTextField(options, this);
        m_percent->setObjectName(QStringLiteral("loyaltyPercentField"));
        // Leaving shows the percentage in force again; a refusal's message stays until the next
        // typing.
        connect(m_percent->lineEdit(), &QLineEdit::editingFinished, this,
                [this] { showPercent(); });
        m_body->addWidget(m_percent);
        m_body->addWidget(loyaltyHeading(loyalty::eligibleServicesHeading(),
                                         loyalty::noSelectionAllServicesHint(), this));
        if (m_services.isEmpty()) {
            m_body->addWidget(mutedText(loyalty::noServiceConfiguredText(), this));
            return;
        }
        auto *pills = new QWidget(this);
        auto *flow = new FlowLayout(style.pillGap, style.pillGap, pills);
        const QStringList eligible = shared::eligibleServiceIdsOf(m_reward);
        for (const QVariant &entry : std::as_const(m_services)) {
            const QVariantMap service = entry.toMap();
            const QString id = shared::serviceIdOf(service);
            auto *pill = new DuruvavPill(shared::serviceNameOf(service), eligible.contains(id),
                                         st::pill.font.size, pills);
            connect(pill, &QAbstractButton::clicked, this, [this, id, pill] {
                change(shared::withEligibleServiceToggled(m_reward, id));
                pill->setSelected(shared::eligibleServiceIdsOf(m_reward).contains(id));
            });
            flow->addWidget(pill);
            m_pills.append(pill);
        }
        m_body->addWidget(pills);
        return;
    }
    m_body->addWidget(themedLabel(loyalty::freeServiceHeading(), st::font::switchTitle,
                                  &AppThemeColors::textPrimary, this));
    if (m_services.isEmpty()) {
        m_body->addWidget(mutedText(loyalty::noServiceFoundText(), this));
        return;
    }
    AppDropdownField::Options options;
    options.label = common::serviceLabel();
    options.hint = loyalty::chooseServiceHint();
    const QString chosen = shared::freeServiceNameOf(m_reward);
    for (int i = 0; i < m_services.size(); ++i) {
        const QVariantMap service = m_services.at(i).toMap();
        const QString name = shared::serviceNameOf(service);
        options.entries.append({i, name + QStringLiteral(" (") +
                                       AppLocalizationsX::formatAmount(
                                           shared::servicePriceOf(service)) +
                                       QStringLiteral(")")});
        if (!chosen.isEmpty() && name == chosen && !options.value)
            options.value = i;
    }
    options.onChanged = [this](const QVariant &value) {
        const int index = value.toInt();
        if (index >= 0 && index < m_services.size())
            change(shared::withFreeService(m_reward, m_services.at(index).toMap()));
    };
    m_service = new AppDropdownField(options, this);
    m_service->setObjectName(QStringLiteral("loyaltyServiceField"));
    m_body->addWidget(m_service);
}

} // namespace brisq::app::loyalty
