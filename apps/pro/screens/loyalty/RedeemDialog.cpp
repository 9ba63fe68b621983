/*
 * Runs the points-redemption dialog for one client. The constructor keeps the catalogue rewards
 * that the balance covers and shows one ChoiceCard per reward, plus an "other amount" radio that
 * reveals the points and note fields. The selection lives in two fields, m_chosen (an index into
 * m_affordable) and m_otherOn; choose and setOtherAmount keep the two exclusive of each other.
 * "Use" closes the enclosing ui::Layer with the result of request(), and "Cancel" closes it with
 * no value.
 */
#include "apps/pro/screens/loyalty/RedeemDialog.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/loyalty/LoyaltyProgrammeTexts.h"
#include "apps/pro/screens/loyalty/ChoiceCard.h"
#include "apps/pro/screens/loyalty/LoyaltyParts.h"
#include "apps/pro/theme/LoyaltyEditorStyles.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/common/VariantButton.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "platform/ui/Layer.h"
#include "shared_lib/loyalty/LoyaltyRewards.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace brisq::app::loyalty {

RedeemDialog::RedeemDialog(const shared::PointsBalance &client, const QVariantList &catalogue,
                           QWidget *parent)
    : QWidget(parent)
    , m_affordable(shared::affordableRewards(catalogue, client.balance))
    , m_otherOn(m_affordable.isEmpty())
    , m_other(new QRadioButton(loyalty::otherAmountLabel(), this))
    , m_fields(new QWidget(this))
    , m_points(nullptr)
    , m_note(nullptr)
    , m_use(variantButton(loyalty::useRewardLabel(), ButtonVariant::Filled, this))
{
    setObjectName(QStringLiteral("loyaltyRedeemDialog"));
    const st::LoyaltyEditorStyle &style = st::loyaltyEditor;
    setMinimumWidth(style.dialogWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(style.dialogPadding);
    column->setSpacing(0);
    column->addWidget(themedLabel(loyalty::usePointsTitle(), style.dialogTitle,
                                  &AppThemeColors::textPrimary, this));
    column->addSpacing(style.leadGap);
    const QString name = client.name.isEmpty() ? common::clientLabel() : client.name;
    QLabel *lead =
        themedLabel(name + QStringLiteral(" — ") + QString::number(client.balance) + pointsSuffix(),
                    style.dialogLead, &AppThemeColors::textPrimary, this);
    lead->setWordWrap(true);
    column->addWidget(lead);
    column->addSpacing(style.leadGap);
    if (m_affordable.isEmpty()) {
        column->addWidget(mutedText(loyalty::notEnoughPointsText(), this));
    }
    // Card i stands for entry i of m_affordable, and that shared index is what choose stores and
    // request reads.
    for (int i = 0; i < m_affordable.size(); ++i) {
        const QVariantMap reward = m_affordable.at(i).toMap();
        auto *choice = new ChoiceCard(
            shared::rewardTitleOf(reward, currentLoyaltyLanguage()),
            QString::number(shared::pointsCostOf(reward)) + pointsSuffix(), this);
        connect(choice, &QAbstractButton::clicked, this, [this, i] { choose(i); });
        column->addWidget(choice);
        column->addSpacing(style.choiceGap);
        m_choices.append(choice);
    }
    column->addSpacing(style.otherGap);
    m_other->setObjectName(QStringLiteral("loyaltyOtherAmount"));
    // With auto-exclusivity on, Qt refuses to uncheck a radio button that is currently checked;
    // turning it off lets choose clear the radio through setOtherAmount(false).
    m_other->setAutoExclusive(false);
    connect(m_other, &QRadioButton::clicked, this, [this] { setOtherAmount(true); });
    column->addWidget(m_other);

    auto *fields = new QVBoxLayout(m_fields);
    fields->setContentsMargins(0, style.fieldsGap, 0, 0);
    fields->setSpacing(style.fieldGap);
    DuruvavTextField::Options points;
    points.label = loyalty::pointsToDeductLabel();
    // Asks for a digit-only keyboard; the text is still passed to the request as entered.
    points.inputHints = Qt::ImhDigitsOnly;
    m_points = new DuruvavTextField(points, m_fields);
    m_points->setObjectName(QStringLiteral("loyaltyPointsToDeduct"));
    DuruvavTextField::Options note;
    note.label = loyalty::grantedPerkLabel();
    note.maxLength = 120;
    m_note = new DuruvavTextField(note, m_fields);
    m_note->setObjectName(QStringLiteral("loyaltyGrantedNote"));
    fields->addWidget(m_points);
    fields->addWidget(m_note);
    column->addWidget(m_fields);

    column->addSpacing(style.leadGap);
    auto *actions = new QHBoxLayout;
    actions->setSpacing(style.actionsGap);
    actions->addStretch(1);
    QPushButton *cancel = variantButton(common::cancelLabel(), ButtonVariant::Text, this);
    cancel->setObjectName(QStringLiteral("loyaltyRedeemCancel"));
    m_use->setObjectName(QStringLiteral("loyaltyRedeemUse"));
    actions->addWidget(cancel);
    actions->addWidget(m_use);
    column->addLayout(actions);
    connect(cancel, &QAbstractButton::clicked, this, [this] {
        // If the dialog is not shown inside a layer, the button does nothing.
        if (ui::Layer *layer = ui::Layer::of(this))
            layer->finish();
    });
    connect(m_use, &QAbstractButton::clicked, this, [this] {
        if (ui::Layer *layer = ui::Layer::of(this))
            layer->finish(QVariant::fromValue(request()));
    });
    // Applies the starting state: the fields are hidden when rewards are covered, and the radio is
    // checked with the fields shown when none is.
    setOtherAmount(m_otherOn);
}

shared::RedeemRequest RedeemDialog::request() const
{
    std::optional<QVariantMap> chosen;
    // The chosen reward is left empty while other-amount mode is on or before any card is picked;
    // the field texts are passed raw in both cases.
    if (m_chosen)
        chosen = m_affordable.at(*m_chosen).toMap();
    return shared::redeemRequestOf(chosen, m_otherOn, m_points->text(), m_note->text(),
                                   currentLoyaltyLanguage());
}

void RedeemDialog::choose(int index)
{
    m_chosen = index;
    for (int i = 0; i < m_choices.size(); ++i)
        m_choices.at(i)->setSelected(i == index);
    // Turning other-amount mode off hides the fields but keeps m_chosen, which was just set above.
    setOtherAmount(false);
}

void RedeemDialog::setOtherAmount(bool on)
{
    m_otherOn = on;
    m_other->setChecked(on);
    m_fields->setVisible(on);
    // Switching to other-amount mode clears every card and the chosen index, so a request never
    // carries both a reward and an amount.
    if (on) {
        for (ChoiceCard *choice : std::as_const(m_choices))
            choice->setSelected(false);
        m_chosen.reset();
    }
}

} // namespace brisq::app::loyalty
