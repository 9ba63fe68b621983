#include "apps/pro/utils/DatePicker.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Presenter.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisq::app {

DatePickerDialog::DatePickerDialog(QDate initial, QDate first, QDate last, QWidget *parent)
    : QWidget(parent)
    , m_calendar(new QCalendarWidget(this))
    , m_cancel(new QPushButton(this))
{
    setObjectName(QStringLiteral("datePicker"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(st::availability.dialogPadding);
    layout->setSpacing(st::availability.dialogGap);
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setGridVisible(false);
    m_calendar->setDateRange(first, last);
    m_calendar->setSelectedDate(std::clamp(initial, first, last));
    layout->addWidget(m_calendar);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel->setObjectName(QStringLiteral("datePickerCancel"));
    m_cancel->setProperty("variant", QStringLiteral("text"));
    m_cancel->setCursor(Qt::PointingHandCursor);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    AppLocalizationsX::onLanguageChanged(this, [this] {
        m_cancel->setText(pickText(QStringLiteral("Annuler"), QStringLiteral("Cancelar")));
        m_calendar->setLocale(QLocale(AppLocalizationsX::dateLocale()));
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (ui::Layer *layer = ui::Layer::of(this))
            layer->finish();
    });
    connect(m_calendar, &QCalendarWidget::clicked, this, [this](QDate date) {
        if (ui::Layer *layer = ui::Layer::of(this))
            layer->finish(QVariant::fromValue(date));
    });
}

QCoro::Task<std::optional<QDate>> pickDate(QWidget *context, QDate initial, QDate first, QDate last)
{
    auto *dialog = new DatePickerDialog(initial, first, last);
    const QVariant result = co_await ui::Presenter(context).showDialog(dialog);
    if (result.typeId() != QMetaType::QDate || !result.toDate().isValid())
        co_return std::nullopt;
    co_return result.toDate();
}

} // namespace brisq::app
