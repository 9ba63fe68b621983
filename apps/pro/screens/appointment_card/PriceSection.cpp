/*
 * Builds both price states once and lets render switch between them: a warning box with a price
 * field and a save button for a pending price, and a success box with the saved price. render
 * reads the card's details and permission after every card change. Only permitted viewers see
 * either box, and the pending box shows only while the price is pending. savePendingPrice checks
 * the typed price against the service's range, asks for confirmation and sends it to the booking
 * service. While the request runs, m_saving keeps the button disabled, and the result is reported
 * in a snack.
 */
#include "apps/pro/screens/appointment_card/PriceSection.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/PriceTexts.h"
#include "apps/pro/l10n/appointment_card/AppointmentCardTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/screens/appointment_card/CardActionSupport.h"
#include "apps/pro/screens/appointment_card/MoneyRules.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/common/CardBox.h"
#include "apps/pro/widgets/common/CardText.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/services/BookingService.h"

namespace brisq::app {

namespace {
const st::CardActionsStyle &actionStyle = st::cardActions;

// The border colours are functions of the theme colours, so KitColor can compute them from the
// theme's success and warning colours at the box border opacity.
QColor successEdge(const AppThemeColors &c)
{
    return kit::withAlpha(c.success, st::cardActions.boxBorderOpacity);
}
QColor warningEdge(const AppThemeColors &c)
{
    return kit::withAlpha(c.warning, st::cardActions.boxBorderOpacity);
}

QString sectionTitle()
{
    return cardtext::servicePriceHeading();
}

QString savedText(double price)
{
    return cardtext::savedPricePrefix() + AppLocalizationsX::formatAmount(price);
}

// With both bounds the hint is "min – max"; with only a minimum it is "from min". With no minimum
// it falls back to the generic prompt, even when a maximum exists.
QString hintOf(const shared::AppointmentDetails &d)
{
    if (d.servicePriceMin && d.servicePriceMax)
        return AppLocalizationsX::formatAmount(*d.servicePriceMin) + QStringLiteral(" – ") +
               AppLocalizationsX::formatAmount(*d.servicePriceMax);
    if (d.servicePriceMin)
        return cardtext::fromPricePrefix() + AppLocalizationsX::formatAmount(*d.servicePriceMin);
    return cardtext::enterRealPriceLabel().arg(currencyMark());
}

} // namespace

PriceSection::PriceSection(AppointmentCard *card)
    : LiveCardSection(card)
{
    setObjectName(QStringLiteral("priceSection"));
    auto *pendingBox =
        new CardBox(&AppThemeColors::warningContainer, KitColor(&warningEdge),
                    actionStyle.boxRadius, actionStyle.boxPadding, actionStyle.boxSpacing);
    pendingBox->column()->addLayout(iconLine(
        KitIcon::Clock, &AppThemeColors::warning,
        cardText(cardtext::priceNotSetText(), actionStyle.strong, &AppThemeColors::warning)));
    DuruvavTextField::Options field;
    field.label = cardtext::realPriceLabel().arg(currencyMark());
    field.inputHints = Qt::ImhFormattedNumbersOnly;
    m_field = new DuruvavTextField(field);
    m_field->setObjectName(QStringLiteral("priceSectionField"));
    pendingBox->column()->addWidget(m_field);
    m_save = new DuruvavButton(actionStyle.raised, KitIcon::Check, cardtext::savePriceLabel());
    m_save->setObjectName(QStringLiteral("priceSectionSave"));
    connect(m_save, &QAbstractButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<void> saving = savePendingPrice(); });
    pendingBox->column()->addWidget(m_save);
    m_pending = cardSection(sectionTitle(), pendingBox);

    auto *fixedBox =
        new CardBox(&AppThemeColors::successContainer, KitColor(&successEdge),
                    actionStyle.boxRadius, actionStyle.boxPadding, actionStyle.boxSpacing);
    m_fixedText = cardText(QString(), actionStyle.strong, &AppThemeColors::success);
    m_fixedText->setObjectName(QStringLiteral("priceSectionFixed"));
    fixedBox->column()->addLayout(iconLine(KitIcon::Check, &AppThemeColors::success, m_fixedText));
    m_fixed = cardSection(sectionTitle(), fixedBox);

    // Both boxes are added once and render only toggles their visibility. follow comes last so
    // that render finds every widget already built.
    body()->addWidget(m_pending);
    body()->addWidget(m_fixed);
    follow();
}

void PriceSection::render()
{
    // The card is held through a QPointer; once the card is gone, render leaves the section as it
    // is.
    if (!card())
        return;
    const shared::AppointmentDetails d = card()->details();
    const bool permitted = card()->permitted();
    m_pending->setVisible(permitted && d.pricePending);
    m_fixed->setVisible(permitted && !d.pricePending);
    // The saved text and the hint are refreshed even when their box is hidden, so switching states
    // needs no extra work.
    m_fixedText->setText(savedText(d.price));
    m_field->setHint(hintOf(d));
    m_save->setEnabled(!m_saving);
}

QCoro::Task<void> PriceSection::savePendingPrice()
{
    // Both pointers are checked after each await, because the confirmation and the request can
    // outlive either object.
    QPointer<PriceSection> self(this);
    QPointer<AppointmentCard> owner = card();
    if (!owner || m_saving)
        co_return;
    const shared::AppointmentDetails d = owner->details();
    // For example, with a minimum of 30 and a maximum of 60: "25" is below the minimum, "60" is
    // accepted because both bounds count, and "0" or "45,5" is invalid.
    const CheckedPrice price =
        checkPendingPrice(m_field->text(), d.servicePriceMin, d.servicePriceMax);
    switch (price.check) {
    case PriceCheck::Invalid:
        showCardSnack(this, cardtext::enterValidPriceText());
        co_return;
    case PriceCheck::BelowMinimum:
        // BelowMinimum is only returned when a minimum was passed, so servicePriceMin holds a
        // value here. The same applies to the maximum below.
        showCardSnack(this, cardtext::priceBelowMinimumPrefix() +
                                AppLocalizationsX::formatAmount(*d.servicePriceMin));
        co_return;
    case PriceCheck::AboveMaximum:
        showCardSnack(this, cardtext::priceAboveMaximumPrefix() +
                                AppLocalizationsX::formatAmount(*d.servicePriceMax));
        co_return;
    case PriceCheck::Accepted:
        break;
    }
    const QString amount = AppLocalizationsX::formatAmount(price.value);
    ui::ConfirmRequest request;
    request.title = cardtext::confirmPriceTitle();
    request.message = cardtext::confirmPriceText().arg(amount);
    request.confirmLabel = cardtext::fixPriceLabel();
    request.cancelLabel = common::cancelLabel();
    // Declining the confirmation sends nothing and leaves the field as typed.
    const bool sure = co_await ui::Presenter(this).confirm(request);
    if (!sure || !self || !owner)
        co_return;

    // Set before the request and followed by render, so the button is disabled and the m_saving
    // check at the top stops a second tap.
    m_saving = true;
    render();
    // Sends with the id read before the confirmation, together with the value that was checked.
    const backend::Outcome<void> saved = co_await backend::outcomeOf(
        owner->services().booking->updateAppointmentPrice(d.id, price.value));
    // If the section was destroyed during the request, nothing else runs, not even the snack.
    if (!self)
        co_return;
    m_saving = false;
    // Re-enables the button whatever the outcome, before the result is reported.
    render();
    if (saved.ok())
        showCardSnack(this, savedText(price.value), ui::SnackTone::Success);
    else
        showCardFailure(this, saved.error(), QStringLiteral("AppointmentCard.savePendingPrice"));
}

} // namespace brisq::app
