#include "apps/pro/utils/DatePicker.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/utils/SalonDay.h"
#include "apps/pro/widgets/duruvav/DuruvavMonthCalendar.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Presenter.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisq::app {

namespace {

// Wide enough for the month's title between its arrows and for day cells a finger can hit.
constexpr int kDialogMinWidth = 340;

} // namespace

DatePickerDialog::DatePickerDialog(QDate initial, QDate first, QDate last, QDate today,
                                   QWidget *parent)
    : QWidget(parent)
    , m_cancel(new QPushButton(this))
    , m_selected(std::clamp(initial, first, last))
    , m_today(today)
{
    setObjectName(QStringLiteral("datePicker"));
    DuruvavMonthCalendar::Options options;
    options.firstDay = first;
    options.lastDay = last;
    options.offerFormats = false;
    options.onDayTap = [this](QDate day) {
        if (ui::Layer *layer = ui::Layer::of(this))
            layer->finish(QVariant::fromValue(day));
    };
    options.onPageChanged = [this](QDate focused) { showPage(focused); };
    m_calendar = new DuruvavMonthCalendar(options, this);
    m_calendar->setObjectName(QStringLiteral("datePickerCalendar"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(st::availability.dialogPadding);
    layout->setSpacing(st::availability.dialogGap);
    layout->addWidget(m_calendar);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel->setObjectName(QStringLiteral("datePickerCancel"));
    m_cancel->setProperty("variant", QStringLiteral("text"));
    m_cancel->setCursor(Qt::PointingHandCursor);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    AppLocalizationsX::onLanguageChanged(this,
                                         [this] { m_cancel->setText(common::cancelLabel()); });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (ui::Layer *layer = ui::Layer::of(this))
            layer->finish();
    });
    showPage(m_selected);
}

void DatePickerDialog::showPage(QDate focused)
{
    m_calendar->setState(focused, m_selected, m_today, DuruvavMonthCalendar::Format::Month);
}

QCoro::Task<std::optional<QDate>> pickDate(QWidget *context, QDate initial, QDate first, QDate last)
{
    auto *dialog =
        new DatePickerDialog(initial, first, last, salonToday(QStringLiteral("DatePicker")));
    ui::DialogOptions options;
    options.minWidth = kDialogMinWidth;
    const QVariant result = co_await ui::Presenter(context).showDialog(dialog, options);
    if (result.typeId() != QMetaType::QDate || !result.toDate().isValid())
        co_return std::nullopt;
    co_return result.toDate();
}

} // namespace brisq::app
