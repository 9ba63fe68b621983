/*
 * Shows and edits an appointment's manual discount. discountViewOf decides whether the section
 * appears at all, whether a discount is applied and whether the viewer may change it. With no
 * discount there is only an Apply button. With one there is a box holding a badge, the struck
 * original price and the current price, plus Edit and Remove buttons when changes are allowed.
 * Edits go through a sheet and then applyDiscount, and removal through a confirmation. Both writes
 * take their id from idToActOn and use setBusy, which re-renders.
 */
#include "apps/pro/screens/appointment_card/DiscountSection.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/appointment_card/AppointmentCardTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/screens/appointment_card/CardActionSupport.h"
#include "apps/pro/screens/appointment_card/MoneyRules.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/common/CardBox.h"
#include "apps/pro/widgets/common/CardText.h"
#include "apps/pro/widgets/common/IconMark.h"
#include "apps/pro/widgets/duruvav/DuruvavBadge.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/services/BookingService.h"
#include "shared_lib/utils/Clock.h"

#include <QHBoxLayout>

namespace brisq::app {

namespace {
const st::CardActionsStyle &actionStyle = st::cardActions;
namespace discount_type = shared::tables::appointments::manual_discount_type;

// The border is a function of the theme, so it follows theme changes: the accent colour at the
// style's accent border opacity.
QColor accentEdge(const AppThemeColors &c)
{
    return kit::withAlpha(c.accent, st::cardActions.accentBorderOpacity);
}

QString badgeText(const shared::AppointmentDetails &d)
{
    // A percent discount is rounded to a whole number, so 12.5 shows as "-13%". Any other type
    // shows as a formatted amount.
    if (d.manualDiscountType == discount_type::percent)
        return QStringLiteral("-%1%").arg(qRound64(d.manualDiscountValue));
    return QStringLiteral("-") + AppLocalizationsX::formatAmount(d.manualDiscountValue);
}

} // namespace

DiscountSection::DiscountSection(AppointmentCard *card)
    : LiveCardSection(card)
{
    setObjectName(QStringLiteral("discountSection"));
    follow();
}

void DiscountSection::render()
{
    if (!card())
        return;
    emptyBody();
    const shared::AppointmentDetails d = card()->details();
    const DiscountView view = discountViewOf(d, card()->permitted(), nowUtc());
    // When the view says the section is hidden, the emptied body stays empty.
    if (!view.shown)
        return;
    // A button of the section; disabled while a discount is being written.
    const auto action = [this](const st::ButtonStyle &buttonStyle, KitIcon icon,
                               const QString &label, const char *name,
                               QCoro::Task<void> (DiscountSection::*run)()) {
        auto *button = new DuruvavButton(buttonStyle, icon, label);
        button->setObjectName(QString::fromLatin1(name));
        button->setEnabled(!m_busy);
        connect(button, &QAbstractButton::clicked, this,
                [this, run] { [[maybe_unused]] QCoro::Task<void> running = (this->*run)(); });
        return button;
    };
    // Without a manual discount, editDiscount opens the sheet with no existing choice.
    if (!view.manual) {
        body()->addWidget(action(actionStyle.outlinedAccent, KitIcon::Gift,
                                 cardtext::applyDiscountLabel(), "discountApply",
                                 &DiscountSection::editDiscount));
        return;
    }
    auto *box = new CardBox(&AppThemeColors::accentContainer, KitColor(&accentEdge),
                            actionStyle.boxRadius, actionStyle.boxPadding, actionStyle.boxSpacing);
    box->setObjectName(QStringLiteral("discountBox"));
    auto *row = new QHBoxLayout;
    row->setSpacing(actionStyle.lineIconGap);
    row->addWidget(iconMark(KitIcon::Gift, &AppThemeColors::accent, actionStyle.tagIcon));
    auto *badge =
        new DuruvavBadge(badgeText(d), &AppThemeColors::onAccent, &AppThemeColors::accent);
    badge->setObjectName(QStringLiteral("discountBadge"));
    row->addWidget(badge);
    row->addStretch();
    // The crossed-out figure is the base price from the view. The current price is d.price.
    // Neither wraps, so both stay on the row.
    auto *original = cardText(AppLocalizationsX::formatAmount(view.base), actionStyle.struckPrice,
                              &AppThemeColors::textSecondary);
    original->setWordWrap(false);
    QFont struck = original->font();
    struck.setStrikeOut(true);
    original->setFont(struck);
    original->setObjectName(QStringLiteral("discountOriginal"));
    row->addWidget(original);
    auto *price = cardText(AppLocalizationsX::formatAmount(d.price), actionStyle.discountedPrice,
                           &AppThemeColors::accent);
    price->setWordWrap(false);
    price->setObjectName(QStringLiteral("discountPrice"));
    row->addWidget(price);
    box->column()->addLayout(row);
    // Edit and Remove appear only when the view allows a change.
    if (view.canChange) {
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(action(actionStyle.textAccent, KitIcon::Edit, common::editLabel(),
                                  "discountChange", &DiscountSection::editDiscount));
        buttons->addWidget(action(actionStyle.textDanger, KitIcon::Trash, cardtext::removeLabel(),
                                  "discountRemove", &DiscountSection::removeDiscount));
        buttons->addStretch();
        box->column()->addLayout(buttons);
    }
    body()->addWidget(cardSection(cardtext::discountHeading(), box));
}

QString DiscountSection::idToActOn() const
{
    const AppointmentCard *owner = card();
    // An empty id means there is nothing to act on, either because the card is gone or because a
    // write is running. Both writers stop on it, so two writes never overlap.
    return owner && !m_busy ? owner->details().id : QString();
}

void DiscountSection::setBusy(bool busy)
{
    // The section is re-rendered so that every button reflects the new busy state.
    m_busy = busy;
    render();
}

QCoro::Task<void> DiscountSection::editDiscount()
{
    QPointer<DiscountSection> self(this);
    if (!card())
        co_return;
    const shared::AppointmentDetails d = card()->details();
    const DiscountView view = discountViewOf(d, card()->permitted(), nowUtc());
    std::optional<DiscountChoice> existing;
    // An applied discount pre-fills the sheet with its type and value.
    if (view.manual)
        existing = DiscountChoice{d.manualDiscountType, d.manualDiscountValue};
    auto *sheet = new DiscountSheet(view.base, existing);
    const ui::SheetOptions options;
    const QVariant answer = co_await ui::Presenter(this).showSheet(sheet, options);
    // Only a DiscountChoice answer is applied. A dismissed sheet or any other value ends here, and
    // so does a section destroyed while the sheet was open.
    if (!self || answer.metaType() != QMetaType::fromType<DiscountChoice>())
        co_return;
    co_await applyDiscount(answer.value<DiscountChoice>());
}

QCoro::Task<void> DiscountSection::applyDiscount(DiscountChoice choice)
{
    QPointer<DiscountSection> self(this);
    QPointer<AppointmentCard> owner = card();
    const QString id = idToActOn();
    // idToActOn is empty whenever the card is gone, so owner is non-null from here to the service
    // call.
    if (id.isEmpty())
        co_return;
    setBusy(true);
    const backend::Outcome<double> applied = co_await backend::outcomeOf(
        owner->services().booking->applyDiscount(id, choice.type, choice.value));
    // Once the section is gone, neither the busy state nor the message is touched.
    if (!self)
        co_return;
    setBusy(false);
    if (applied.ok())
        showCardSnack(this, cardtext::discountAppliedText(), ui::SnackTone::Success);
    else
        showCardFailure(this, applied.error(), QStringLiteral("AppointmentCard.applyDiscount"));
}

QCoro::Task<void> DiscountSection::removeDiscount()
{
    QPointer<DiscountSection> self(this);
    QPointer<AppointmentCard> owner = card();
    const QString id = idToActOn();
    if (id.isEmpty())
        co_return;
    ui::ConfirmRequest request;
    request.title = cardtext::removeDiscountTitle();
    request.message = cardtext::originalPriceRestoredText();
    request.confirmLabel = cardtext::removeLabel();
    request.cancelLabel = common::cancelLabel();
    request.destructive = true;
    const bool sure = co_await ui::Presenter(this).confirm(request);
    // The id and owner were taken before the dialog. Both pointers are checked again because the
    // card or the section may close while it is open.
    if (!sure || !self || !owner)
        co_return;
    setBusy(true);
    const backend::Outcome<double> removed =
        co_await backend::outcomeOf(owner->services().booking->removeDiscount(id));
    if (!self)
        co_return;
    setBusy(false);
    // Success and failure are reported through this section. A failure goes to showCardFailure
    // with its own log tag.
    if (removed.ok())
        showCardSnack(this, cardtext::discountRemovedText(), ui::SnackTone::Success);
    else
        showCardFailure(this, removed.error(), QStringLiteral("AppointmentCard.removeDiscount"));
}

} // namespace brisq::app
