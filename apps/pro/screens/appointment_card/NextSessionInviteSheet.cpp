/*
 * Builds the invitation sheet: a price field, a duration dropdown, a note field, a tappable date
 * row with a clear button, and a send button. The chosen duration and the first bookable day live
 * in m_minutes and m_from. Any change to m_from goes through setNotBookableBefore, which redraws
 * the date label and the clear button through showDate. Tapping the row starts a date-picker
 * coroutine that writes back only if the sheet still exists and a day was picked. submit parses
 * the price, builds an InviteChoice from the fields and that state, and finishes the enclosing
 * layer with it; if the price can't be read, submit only shows a snack.
 */
#include "apps/pro/screens/appointment_card/NextSessionInviteSheet.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/PriceTexts.h"
#include "apps/pro/l10n/appointment_card/AppointmentCardTexts.h"
#include "apps/pro/screens/appointment_card/CardActionSupport.h"
#include "apps/pro/screens/appointment_card/SessionRules.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/utils/DatePicker.h"
#include "apps/pro/utils/SalonDay.h"
#include "apps/pro/widgets/common/AppDropdownField.h"
#include "apps/pro/widgets/common/CardTapRow.h"
#include "apps/pro/widgets/common/CardText.h"
#include "apps/pro/widgets/common/IconMark.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "platform/ui/Layer.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace brisq::app {

namespace {
const st::CardActionsStyle &actionStyle = st::cardActions;

// The first day the client may book: from tomorrow to a year ahead, a week ahead at first.
constexpr int kFirstDayOffset = 1;
constexpr int kInitialDayOffset = 7;
constexpr int kLastDayOffset = 365;

// The sheet is held by a QPointer because the picker is awaited and the sheet may close meanwhile.
QCoro::Task<void> askDate(QPointer<NextSessionInviteSheet> sheet)
{
    // The bounds are computed from the salon's current day each time the picker opens: start one
    // week ahead, earliest tomorrow, latest a year ahead.
    const QDate today = salonToday(QStringLiteral("NextSessionInvite"));
    const std::optional<QDate> day =
        co_await app::pickDate(sheet, today.addDays(kInitialDayOffset),
                               today.addDays(kFirstDayOffset), today.addDays(kLastDayOffset));
    // Cancelling the picker (no day) keeps the date chosen before, and a closed sheet is left
    // alone.
    if (sheet && day)
        sheet->setNotBookableBefore(day);
}

} // namespace

NextSessionInviteSheet::NextSessionInviteSheet(int sessionNumber, int totalSessions,
                                               int defaultDuration, QWidget *parent)
    : QWidget(parent)
    , m_minutes(defaultDuration)
{
    setObjectName(QStringLiteral("nextSessionInviteSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(actionStyle.sheetPadding);
    column->setSpacing(actionStyle.sheetSpacing);
    m_titleText = cardtext::inviteForSessionTitle().arg(sessionNumber).arg(totalSessions);
    auto *title = cardText(m_titleText, actionStyle.inviteTitle, &AppThemeColors::textPrimary);
    title->setObjectName(QStringLiteral("nextSessionInviteTitle"));
    column->addWidget(title);

    DuruvavTextField::Options price;
    price.label = cardtext::priceFieldLabel().arg(currencyMark());
    price.inputHints = Qt::ImhFormattedNumbersOnly;
    m_price = new DuruvavTextField(price);
    m_price->setObjectName(QStringLiteral("nextSessionInvitePrice"));
    column->addWidget(m_price);

    AppDropdownField::Options duration;
    duration.label = cardtext::sessionDurationLabel();
    // Each entry carries its minutes as its value and "N min" as its text. The dropdown starts on
    // defaultDuration.
    for (const int minutes : inviteDurationOptions(defaultDuration))
        duration.entries.append({minutes, QStringLiteral("%1 min").arg(minutes)});
    duration.value = defaultDuration;
    // The dropdown's value is the minutes stored in the entry, so toInt gives the duration
    // directly.
    duration.onChanged = [this](const QVariant &value) { m_minutes = value.toInt(); };
    m_duration = new AppDropdownField(duration);
    m_duration->setObjectName(QStringLiteral("nextSessionInviteDuration"));
    column->addWidget(m_duration);

    DuruvavTextField::Options note;
    note.label = cardtext::noteForClientLabel();
    note.hint = cardtext::noteForClientHint();
    note.lines = 2;
    m_note = new DuruvavTextField(note);
    m_note->setObjectName(QStringLiteral("nextSessionInviteNote"));
    column->addWidget(m_note);

    auto *dateRow = new CardTapRow;
    dateRow->setObjectName(QStringLiteral("nextSessionInviteDate"));
    auto *dateLine = new QHBoxLayout(dateRow);
    dateLine->setContentsMargins(0, 0, 0, 0);
    auto *dateTexts = new QVBoxLayout;
    dateTexts->setSpacing(0);
    dateTexts->addWidget(cardText(cardtext::availableFromLabel(), actionStyle.dateCaption,
                                  &AppThemeColors::textSecondary));
    m_dateValue = cardText(QString(), actionStyle.dateValue, &AppThemeColors::textPrimary);
    dateTexts->addWidget(m_dateValue);
    dateLine->setSpacing(actionStyle.lineIconGap);
    dateLine->addWidget(
        iconMark(KitIcon::Calendar, &AppThemeColors::textSecondary, actionStyle.lineIcon));
    dateLine->addLayout(dateTexts, 1);
    // An icon-only button that resets the date to none, which the row then shows as the optional
    // "immediately" text.
    m_clearDate = new DuruvavButton(st::iconButton, KitIcon::Close, QString());
    m_clearDate->setObjectName(QStringLiteral("nextSessionInviteClearDate"));
    connect(m_clearDate, &QAbstractButton::clicked, this,
            [this] { setNotBookableBefore(std::nullopt); });
    dateLine->addWidget(m_clearDate);
    // Tapping anywhere on the row opens the picker.
    connect(dateRow, &QAbstractButton::clicked, this, &NextSessionInviteSheet::pickDate);
    column->addWidget(dateRow);

    m_send = new DuruvavButton(actionStyle.raised, KitIcon::None, cardtext::sendInvitationLabel());
    m_send->setObjectName(QStringLiteral("nextSessionInviteSend"));
    connect(m_send, &QAbstractButton::clicked, this, &NextSessionInviteSheet::submit);
    column->addWidget(m_send);
    // m_from starts empty, so this shows the "immediately" text and hides the clear button.
    showDate();
}

void NextSessionInviteSheet::setNotBookableBefore(std::optional<QDate> day)
{
    m_from = day;
    showDate();
}

void NextSessionInviteSheet::showDate()
{
    // A set date is shown in full, e.g. day, month name and four-digit year.
    m_dateValue->setText(m_from
                             ? AppLocalizationsX::formatDate(*m_from, QStringLiteral("d MMMM yyyy"))
                             : cardtext::immediatelyOptionalText());
    // Clearing only makes sense when a date is set, so the button is hidden otherwise.
    m_clearDate->setVisible(m_from.has_value());
}

void NextSessionInviteSheet::pickDate()
{
    [[maybe_unused]] QCoro::Task<void> asking = askDate(QPointer<NextSessionInviteSheet>(this));
}

void NextSessionInviteSheet::submit()
{
    // When the price can't be read, the sheet stays open with a snack and nothing is returned.
    const std::optional<double> price = parseInvitePrice(m_price->text());
    if (!price) {
        showCardSnack(this, cardtext::enterValidPriceText());
        return;
    }
    InviteChoice choice;
    choice.price = *price;
    choice.durationMinutes = m_minutes;
    // A note made only of spaces is left out entirely instead of being sent empty.
    const QString note = m_note->text().trimmed();
    if (!note.isEmpty())
        choice.note = note;
    choice.notBookableBefore = m_from;
    // If the sheet isn't inside a layer, submit builds the choice but has nowhere to deliver it.
    if (ui::Layer *layer = ui::Layer::of(this))
        layer->finish(QVariant::fromValue(choice));
}

} // namespace brisq::app
