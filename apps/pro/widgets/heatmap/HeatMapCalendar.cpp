#include "apps/pro/widgets/heatmap/HeatMapCalendar.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/utils/SalonDay.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QFontMetrics>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

namespace brisq::app {

namespace {

QLocale language()
{
    return QLocale(AppLocalizationsX::l10n().localeName());
}

QDate firstDayOfMonth(QDate day)
{
    return QDate(day.year(), day.month(), 1);
}

} // namespace

HeatMapCalendar::HeatMapCalendar(QWidget *parent, const st::HeatMapStyle &style)
    : QWidget(parent)
    , m_style(&style)
    , m_month(firstDayOfMonth(salonToday(QStringLiteral("HeatMapCalendar"))))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    kit::onThemeChanged(this, [this] { update(); });
}

void HeatMapCalendar::setValues(QMap<QDate, int> values)
{
    m_values = std::move(values);
    update();
}

void HeatMapCalendar::setMonth(QDate day)
{
    if (!day.isValid())
        return;
    m_month = QDate(day.year(), day.month(), 1);
    updateGeometry();
    update();
}

void HeatMapCalendar::turnMonth(int delta)
{
    setMonth(m_month.addMonths(delta));
}

int HeatMapCalendar::heatStep(int value, const st::HeatMapStyle &style)
{
    int step = -1;
    for (size_t i = 0; i < style.thresholds.size(); ++i) {
        if (value >= style.thresholds[i])
            step = int(i);
    }
    return step;
}

QColor HeatMapCalendar::stepColor(int step, bool dark, const st::HeatMapStyle &style)
{
    if (step < 0) {
        const AppThemeColors &colors = dark ? AppThemeColors::dark() : AppThemeColors::light();
        return dark ? colors.surfaceVariant : colors.accentWash;
    }
    const size_t index = size_t(std::min(step, int(style.light.size()) - 1));
    return QColor(dark ? style.dark[index] : style.light[index]);
}

QColor HeatMapCalendar::dayColor(QDate day) const
{
    return stepColor(heatStep(m_values.value(day, 0), *m_style), kit::isDark(), *m_style);
}

QString HeatMapCalendar::monthTitle() const
{
    const QString title = AppLocalizationsX::formatDate(m_month, QStringLiteral("MMMM y"));
    return title.left(1).toUpper() + title.mid(1);
}

QStringList HeatMapCalendar::weekdayLabels() const
{
    const QLocale locale = language();
    QStringList labels;
    for (int day = 1; day <= 7; ++day)
        labels.append(locale.dayName(day, QLocale::ShortFormat));
    return labels;
}

int HeatMapCalendar::weeksShown() const
{
    const int leading = m_month.dayOfWeek() - 1;
    return (leading + m_month.daysInMonth() + 6) / 7;
}

int HeatMapCalendar::gridLeft() const
{
    const int gridWidth = 7 * m_style->cell + 6 * m_style->cellGap;
    return std::max(0, (width() - gridWidth) / 2);
}

int HeatMapCalendar::gridTop() const
{
    return m_style->headerHeight + m_style->weekdayHeight;
}

int HeatMapCalendar::keyTop() const
{
    return gridTop() + weeksShown() * (m_style->cell + m_style->cellGap) + m_style->keyGap;
}

QRect HeatMapCalendar::dayRect(QDate day) const
{
    if (!day.isValid() || day.year() != m_month.year() || day.month() != m_month.month())
        return {};
    const int index = m_month.dayOfWeek() - 1 + day.day() - 1;
    const int pitch = m_style->cell + m_style->cellGap;
    return {gridLeft() + (index % 7) * pitch, gridTop() + (index / 7) * pitch, m_style->cell,
            m_style->cell};
}

QRect HeatMapCalendar::arrowRect(int delta) const
{
    const int gridWidth = 7 * m_style->cell + 6 * m_style->cellGap;
    const int top = (m_style->headerHeight - m_style->arrow) / 2;
    const int left = delta < 0 ? gridLeft() : gridLeft() + gridWidth - m_style->arrow;
    return {left, top, m_style->arrow, m_style->arrow};
}

QSize HeatMapCalendar::sizeHint() const
{
    const int gridWidth = 7 * m_style->cell + 6 * m_style->cellGap;
    const int keyHeight = std::max(m_style->keySwatch, QFontMetrics(m_style->key.font()).height());
    return {gridWidth, keyTop() + keyHeight};
}

QSize HeatMapCalendar::minimumSizeHint() const
{
    return sizeHint();
}

void HeatMapCalendar::paintEvent(QPaintEvent *)
{
    const AppThemeColors &colors = AppThemeColors::of(this);
    const bool dark = kit::isDark();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    // The month between its arrows.
    p.setFont(m_style->month.font());
    p.setPen(colors.textPrimary);
    p.drawText(QRect(0, 0, width(), m_style->headerHeight), Qt::AlignCenter, monthTitle());
    const QRectF next = arrowRect(1);
    paintKitIcon(p, KitIcon::ChevronRight, next.adjusted(6, 6, -6, -6), colors.textPrimary);
    const QRectF previous = arrowRect(-1);
    p.save();
    p.translate(previous.center());
    p.rotate(180);
    p.translate(-previous.center());
    paintKitIcon(p, KitIcon::ChevronRight, previous.adjusted(6, 6, -6, -6), colors.textPrimary);
    p.restore();

    // Weekday labels.
    p.setFont(m_style->weekday.font());
    p.setPen(colors.textSecondary);
    const QStringList weekdays = weekdayLabels();
    const int pitch = m_style->cell + m_style->cellGap;
    for (int i = 0; i < 7; ++i)
        p.drawText(QRect(gridLeft() + i * pitch, m_style->headerHeight, m_style->cell,
                         m_style->weekdayHeight),
                   Qt::AlignCenter, weekdays.at(i));

    // The days.
    p.setFont(m_style->day.font());
    for (int d = 1; d <= m_month.daysInMonth(); ++d) {
        const QDate day(m_month.year(), m_month.month(), d);
        const QColor fill = dayColor(day);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(dayRect(day), m_style->cellRadius, m_style->cellRadius);
        // Dark text on the light steps, light text on the dark ones, whatever the theme.
        p.setPen(fill.lightnessF() > 0.6 ? AppThemeColors::light().ink : QColor(Qt::white));
        if (heatStep(m_values.value(day, 0), *m_style) < 0)
            p.setPen(colors.textSecondary);
        p.drawText(dayRect(day), Qt::AlignCenter, QString::number(d));
    }

    // The colour key: the empty day, then each step with its threshold.
    p.setFont(m_style->key.font());
    const QFontMetrics metrics(m_style->key.font());
    int x = gridLeft();
    const int top = keyTop();
    for (int step = -1; step < int(m_style->thresholds.size()); ++step) {
        const QString label =
            step < 0 ? QStringLiteral("0") : QString::number(m_style->thresholds[size_t(step)]) + QLatin1Char('+');
        p.setPen(Qt::NoPen);
        p.setBrush(stepColor(step, dark, *m_style));
        p.drawRoundedRect(QRect(x, top, m_style->keySwatch, m_style->keySwatch), 3, 3);
        x += m_style->keySwatch + 4;
        p.setPen(colors.textSecondary);
        p.drawText(QRect(x, top, metrics.horizontalAdvance(label) + 1, m_style->keySwatch),
                   Qt::AlignVCenter, label);
        x += metrics.horizontalAdvance(label) + 10;
    }
}

void HeatMapCalendar::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (arrowRect(-1).contains(at)) {
        turnMonth(-1);
        return;
    }
    if (arrowRect(1).contains(at)) {
        turnMonth(1);
        return;
    }
    for (int d = 1; d <= m_month.daysInMonth(); ++d) {
        const QDate day(m_month.year(), m_month.month(), d);
        if (dayRect(day).contains(at)) {
            Q_EMIT dayTapped(day);
            return;
        }
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace brisq::app
