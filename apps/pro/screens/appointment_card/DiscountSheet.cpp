/*
 * Builds the discount sheet: a type selector (percentage or fixed amount), a value field, a row
 * showing the base price struck through next to the discounted price, and cancel and save buttons.
 * Every change to the type or the value goes through refresh, which parses the text again and
 * recomputes the field label, the preview and whether save is enabled, all from the MoneyRules
 * functions. m_type is the state they share: it is taken from the existing discount, or is percent
 * by default, and the selector replaces it. Save checks the value again before it finishes the
 * enclosing layer with a DiscountChoice, and cancel finishes the layer with no value.
 */
#include "apps/pro/screens/appointment_card/DiscountSheet.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/PriceTexts.h"
#include "apps/pro/l10n/appointment_card/AppointmentCardTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/screens/appointment_card/MoneyRules.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/common/CardText.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavSegmented.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "platform/ui/Layer.h"
#include "shared_lib/constants/BookingTables.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace brisq::app {

namespace {
const st::CardActionsStyle &actionStyle = st::cardActions;
namespace discount_type = shared::tables::appointments::manual_discount_type;

// Only the percent type gets the percentage label; any other type string gets the amount label
// with the currency mark.
QString valueLabel(const QString &type)
{
    if (type == discount_type::percent)
        return cardtext::percentDiscountLabel();
    return cardtext::discountOfLabel().arg(currencyMark());
}

} // namespace

DiscountSheet::DiscountSheet(double base, std::optional<DiscountChoice> existing, QWidget *parent)
    : QWidget(parent)
    , m_base(base)
    , m_type(existing ? existing->type : QString(discount_type::percent))
{
    setObjectName(QStringLiteral("discountSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(actionStyle.sheetPadding);
    column->setSpacing(actionStyle.sheetSpacing);
    column->addWidget(cardText(cardtext::applyDiscountLabel(), actionStyle.sheetTitle,
                               &AppThemeColors::textPrimary));
    const QList<DuruvavChoice> types{{QString(discount_type::percent), common::percentageLabel()},
                                     {QString(discount_type::amount), common::fixedAmountLabel()}};
    m_types = new DuruvavSegmented(types, m_type);
    m_types->setObjectName(QStringLiteral("discountSheetType"));
    // The new type is stored before refresh runs, because refresh reads m_type for both the label
    // and the preview.
    connect(m_types, &DuruvavChoiceRow::changed, this, [this](const QString &type) {
        m_type = type;
        m_types->setSelected(type);
        refresh();
    });
    column->addWidget(m_types);

    DuruvavTextField::Options value;
    value.label = valueLabel(m_type);
    // An existing value is shown as discountValueText formats it, e.g. 10 becomes "10" and 12.5
    // becomes "12.50". A new discount starts with an empty field.
    value.text = existing ? discountValueText(existing->value) : QString();
    value.inputHints = Qt::ImhFormattedNumbersOnly;
    // Every edit recomputes the preview and the save state.
    value.onChanged = [this](const QString &) { refresh(); };
    m_value = new DuruvavTextField(value);
    m_value->setObjectName(QStringLiteral("discountSheetValue"));
    column->addWidget(m_value);

    auto *previewRow = new QHBoxLayout;
    previewRow->addWidget(
        cardText(cardtext::newPriceLabel(), actionStyle.text, &AppThemeColors::textSecondary));
    // The struck-through price is m_base, which never changes, so it is set once here and never in
    // refresh.
    m_original = cardText(AppLocalizationsX::formatAmount(m_base), actionStyle.struckPrice,
                          &AppThemeColors::textSecondary);
    QFont struck = m_original->font();
    struck.setStrikeOut(true);
    m_original->setFont(struck);
    previewRow->addWidget(m_original);
    m_preview = cardText(QString(), actionStyle.previewPrice, &AppThemeColors::textPrimary);
    m_preview->setObjectName(QStringLiteral("discountSheetPreview"));
    previewRow->addWidget(m_preview);
    previewRow->addStretch();
    column->addLayout(previewRow);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(actionStyle.buttonSpacing);
    auto *cancel =
        new DuruvavButton(st::appointmentCard.outlinedAction, KitIcon::None, common::cancelLabel());
    cancel->setObjectName(QStringLiteral("discountSheetCancel"));
    connect(cancel, &QAbstractButton::clicked, this, [this] {
        if (ui::Layer *layer = ui::Layer::of(this))
            layer->finish();
    });
    m_save =
        new DuruvavButton(st::appointmentCard.primaryAction, KitIcon::Check, common::saveLabel());
    m_save->setObjectName(QStringLiteral("discountSheetSave"));
    connect(m_save, &QAbstractButton::clicked, this, [this] {
        // The value is read and checked again instead of relying on the button's enabled state.
        // For example, with a base of 40, an amount of 50 fails discountSavable (50 > 40) and the
        // sheet stays open.
        const double input = discountInput(m_value->text());
        if (!discountSavable(m_base, m_type, input))
            return;
        if (ui::Layer *layer = ui::Layer::of(this))
            layer->finish(QVariant::fromValue(DiscountChoice{m_type, input}));
    });
    buttons->addWidget(cancel);
    buttons->addWidget(m_save);
    column->addLayout(buttons);
    // Runs last because refresh uses m_value, m_preview and m_save, which must all exist first.
    refresh();
}

void DiscountSheet::refresh()
{
    // Unreadable text, including "12,5", counts as 0: the preview shows the base unchanged and
    // save is disabled. A base of 80 with percent "25" gives 80 × 25 / 100 = 20 off, so the
    // preview shows 60.
    const double input = discountInput(m_value->text());
    m_value->setLabel(valueLabel(m_type));
    m_preview->setText(AppLocalizationsX::formatAmount(discountedPrice(m_base, m_type, input)));
    m_save->setEnabled(discountSavable(m_base, m_type, input));
}

} // namespace brisq::app
