#include "apps/pro/utils/TimeWheel.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/widgets/WidgetTexts.h"
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/utils/WheelPicker.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/theme/AppFonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisq::app {

namespace {

constexpr int kBoxWidth = 200;
constexpr int kBoxHeight = 170;
constexpr int kBandHeight = 40;

// The separator between the wheels, painted so it follows the theme.
class Colon : public QWidget {
public:
    explicit Colon(QWidget *parent)
        : QWidget(parent)
    {
        setFixedWidth(16);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const auto &c = AppThemeColors::of(this);
        QPainter p(this);
        p.setFont(st::font::wheelValue.font());
        p.setPen(c.textPrimary);
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral(":"));
    }
};

void finish(QWidget *content, const QVariant &result)
{
    if (ui::Layer *layer = ui::Layer::of(content))
        layer->finish(result);
}

} // namespace

TimeWheelDialog::TimeWheelDialog(QTime initial, int minuteStep, QWidget *parent)
    : QWidget(parent)
    , m_minuteStep(qMax(1, minuteStep))
{
    setObjectName(QStringLiteral("timeWheelDialog"));
    if (!initial.isValid())
        initial = QTime(0, 0);
    const int hour = std::clamp(initial.hour(), 0, 23);
    const int minuteIndex = initial.minute() / m_minuteStep;

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(16);

    m_wheelBox = new QWidget(this);
    m_wheelBox->setFixedSize(kBoxWidth, kBoxHeight);
    auto *row = new QHBoxLayout(m_wheelBox);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    m_hourWheel = new WheelPicker(24, hour, m_wheelBox);
    m_minuteWheel = new WheelPicker(minuteCount(), minuteIndex, m_wheelBox);
    const int step = m_minuteStep;
    m_minuteWheel->setLabel(
        [step](int i) { return QStringLiteral("%1").arg(i * step, 2, 10, QLatin1Char('0')); });
    row->addWidget(m_hourWheel);
    row->addWidget(new Colon(m_wheelBox));
    row->addWidget(m_minuteWheel);
    row->addStretch(1);
    layout->addWidget(m_wheelBox, 0, Qt::AlignHCenter);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("timeWheelCancel"));
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("timeWheelOk"));
    for (QPushButton *button : {m_cancel, m_ok}) {
        button->setProperty("variant", QStringLiteral("text"));
        button->setCursor(Qt::PointingHandCursor);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    AppLocalizationsX::onLanguageChanged(this, [this]() {
        m_cancel->setText(common::cancelLabel());
        m_hourWheel->setAccessibleName(common::hourLabel());
        m_minuteWheel->setAccessibleName(widgettext::minuteLabel());
    });
    connect(m_cancel, &QPushButton::clicked, this, [this]() { finish(this, {}); });
    connect(m_ok, &QPushButton::clicked, this,
            [this]() { finish(this, QVariant::fromValue(selectedTime())); });
}

QTime TimeWheelDialog::selectedTime() const
{
    return QTime(m_hourWheel->selectedIndex(), m_minuteWheel->selectedIndex() * m_minuteStep);
}

void TimeWheelDialog::paintEvent(QPaintEvent *)
{
    // The band that marks the chosen row, under the wheels (they let clicks through to
    // themselves, never to it).
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect box = m_wheelBox->geometry();
    const QRectF band(box.left(), box.center().y() + 0.5 - kBandHeight / 2.0, box.width(),
                      kBandHeight);
    p.setPen(Qt::NoPen);
    p.setBrush(kit::withAlpha(c.accent, 0.10));
    p.drawRoundedRect(band, 10, 10);
}

QCoro::Task<std::optional<QTime>> pickTimeWheel(QWidget *context, QTime initial)
{
    auto *dialog = new TimeWheelDialog(initial);
    ui::DialogOptions options;
    options.minWidth = 0;
    const QVariant result = co_await ui::Presenter(context).showDialog(dialog, options);
    if (result.typeId() != QMetaType::QTime || !result.toTime().isValid())
        co_return std::nullopt;
    co_return result.toTime();
}

} // namespace brisq::app
