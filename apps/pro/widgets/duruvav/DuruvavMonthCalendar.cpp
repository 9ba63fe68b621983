#include "apps/pro/widgets/duruvav/DuruvavMonthCalendar.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/widgets/WidgetTexts.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavSegmented.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace brisq::app {

namespace {

constexpr int kDaysPerWeek = 7;

QDate mondayOf(QDate day)
{
    return day.addDays(1 - day.dayOfWeek());
}

QString formatValue(DuruvavMonthCalendar::Format format)
{
    return QString::number(int(format));
}

QString capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

// The weekday row and the day cells, painted; a press on a pickable day runs the tap action.
class DuruvavMonthCalendar::Body : public QWidget {
public:
    explicit Body(DuruvavMonthCalendar *calendar)
        : QWidget(calendar)
        , m_calendar(calendar)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    int rows() const { return int(m_calendar->pageDays().size() / kDaysPerWeek); }

    QSize sizeHint() const override
    {
        const st::MonthCalendarStyle &s = *m_calendar->m_style;
        return {kDaysPerWeek * s.circle, s.weekdayHeight + rows() * s.cellHeight};
    }

    QRectF cellRect(int index) const
    {
        const st::MonthCalendarStyle &s = *m_calendar->m_style;
        const double width = double(this->width()) / kDaysPerWeek;
        return {(index % kDaysPerWeek) * width,
                double(s.weekdayHeight + (index / kDaysPerWeek) * s.cellHeight), width,
                double(s.cellHeight)};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const auto &c = AppThemeColors::of(this);
        const st::MonthCalendarStyle &s = *m_calendar->m_style;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QList<QDate> days = m_calendar->pageDays();
        const double width = double(this->width()) / kDaysPerWeek;

        p.setFont(s.weekday.font());
        p.setPen(c.textSecondary);
        for (int i = 0; i < kDaysPerWeek && i < days.size(); ++i) {
            QString name = AppLocalizationsX::formatDate(days[i], QStringLiteral("EEE"));
            if (name.endsWith(QLatin1Char('.')))
                name.chop(1);
            p.drawText(QRectF(i * width, 0, width, s.weekdayHeight), Qt::AlignCenter,
                       kit::labelText(name));
        }

        for (int i = 0; i < days.size(); ++i)
            paintDay(p, days[i], cellRect(i));
    }

    void mousePressEvent(QMouseEvent *event) override { event->accept(); }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const QList<QDate> days = m_calendar->pageDays();
        for (int i = 0; i < days.size(); ++i) {
            if (cellRect(i).contains(event->position()) && m_calendar->isPickable(days[i])) {
                if (m_calendar->m_options.onDayTap)
                    m_calendar->m_options.onDayTap(days[i]);
                return;
            }
        }
    }

private:
    void paintDay(QPainter &p, QDate day, const QRectF &cell)
    {
        const auto &c = AppThemeColors::of(this);
        const DuruvavMonthCalendar &cal = *m_calendar;
        const st::MonthCalendarStyle &s = *cal.m_style;
        const bool outside = cal.m_format == Format::Month && day.month() != cal.m_focused.month();
        const bool selected = cal.m_selected && *cal.m_selected == day;
        const bool today = day == cal.m_today;
        const bool pickable = cal.isPickable(day);

        const QRectF circle(cell.center().x() - s.circle / 2.0, cell.top() + 2, s.circle,
                            s.circle);
        p.setOpacity(outside ? s.outsideOpacity : 1.0);
        QColor ink = pickable ? c.textPrimary : c.textDisabled;
        if (selected) {
            kit::paintSkyFill(p, circle, s.circle / 2.0);
            ink = c.onSky;
        } else if (today) {
            p.setPen(QPen(c.gold, s.todayFrame));
            p.setBrush(c.goldContainer);
            p.drawEllipse(circle.adjusted(s.todayFrame / 2, s.todayFrame / 2, -s.todayFrame / 2,
                                          -s.todayFrame / 2));
            ink = c.warning;
        }
        p.setFont(s.number.withWeight(selected || today ? s.selectedWeight : s.number.weight).font());
        p.setPen(ink);
        p.drawText(circle, Qt::AlignCenter, QString::number(day.day()));

        const int markers = std::min(s.maxMarkers, cal.m_options.markerCount
                                                       ? cal.m_options.markerCount(day)
                                                       : 0);
        if (markers > 0) {
            const double row = markers * s.marker + (markers - 1) * s.markerGap;
            double x = cell.center().x() - row / 2;
            const double y = circle.bottom() + s.markerTop;
            p.setPen(Qt::NoPen);
            p.setBrush(pickable ? c.accent : c.textDisabled);
            for (int i = 0; i < markers; ++i) {
                p.drawEllipse(QRectF(x, y, s.marker, s.marker));
                x += s.marker + s.markerGap;
            }
        }
        p.setOpacity(1.0);
    }

    DuruvavMonthCalendar *m_calendar;
};

DuruvavMonthCalendar::DuruvavMonthCalendar(Options options, QWidget *parent,
                                           const st::MonthCalendarStyle &style)
    : QWidget(parent)
    , m_style(&style)
    , m_options(std::move(options))
{
    setObjectName(QStringLiteral("monthCalendar"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    m_previous = new DuruvavButton(st::iconButton, KitIcon::ArrowBack, {}, this);
    m_previous->setObjectName(QStringLiteral("calendarPrevious"));
    m_next = new DuruvavButton(st::iconButton, KitIcon::ChevronRight, {}, this);
    m_next->setObjectName(QStringLiteral("calendarNext"));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("calendarTitle"));
    m_title->setFont(style.title.font());
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setMinimumWidth(0);
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    header->addWidget(m_previous);
    header->addWidget(m_title, 1);
    header->addWidget(m_next);
    auto *headerBox = new QWidget(this);
    headerBox->setFixedHeight(style.headerHeight);
    headerBox->setLayout(header);
    column->addWidget(headerBox);

    connect(m_previous, &QAbstractButton::clicked, this, [this] { turnPage(-1); });
    connect(m_next, &QAbstractButton::clicked, this, [this] { turnPage(1); });

    if (m_options.offerFormats) {
        auto *formats = new QHBoxLayout;
        formats->setContentsMargins(0, 0, 0, style.formatGap);
        formats->addStretch(1);
        formats->addStretch(1);
        column->addLayout(formats);
        AppLocalizationsX::onLanguageChanged(this, [this, formats] {
            delete m_formats;
            const QList<DuruvavChoice> choices{
                {formatValue(Format::Month), formatLabel(Format::Month)},
                {formatValue(Format::TwoWeeks), formatLabel(Format::TwoWeeks)},
                {formatValue(Format::Week), formatLabel(Format::Week)}};
            m_formats = new DuruvavSegmented(choices, formatValue(m_format), this);
            m_formats->setObjectName(QStringLiteral("calendarFormats"));
            formats->insertWidget(1, m_formats);
            connect(m_formats, &DuruvavChoiceRow::changed, this, [this](const QString &value) {
                if (m_options.onFormatChanged)
                    m_options.onFormatChanged(Format(value.toInt()));
            });
        });
    }

    m_body = new Body(this);
    column->addWidget(m_body);
    AppLocalizationsX::onLanguageChanged(this, [this] { renderHeader(); });
}

QString DuruvavMonthCalendar::formatLabel(Format format)
{
    switch (format) {
    case Format::Month:
        return common::monthLabel();
    case Format::TwoWeeks:
        return widgettext::twoWeeksLabel();
    case Format::Week:
        return common::weekLabel();
    }
    return {};
}

QList<QDate> DuruvavMonthCalendar::pageOf(Format format, QDate focused)
{
    QDate first = mondayOf(focused);
    QDate end = first.addDays(format == Format::Week ? kDaysPerWeek : 2 * kDaysPerWeek);
    if (format == Format::Month) {
        const QDate firstOfMonth(focused.year(), focused.month(), 1);
        first = mondayOf(firstOfMonth);
        const QDate last = firstOfMonth.addMonths(1).addDays(-1);
        end = mondayOf(last).addDays(kDaysPerWeek);
    }
    QList<QDate> days;
    for (QDate d = first; d < end; d = d.addDays(1))
        days.append(d);
    return days;
}

QDate DuruvavMonthCalendar::turnedPage(Format format, QDate focused, int delta)
{
    switch (format) {
    case Format::Month:
        return QDate(focused.year(), focused.month(), 1).addMonths(delta);
    case Format::TwoWeeks:
        return mondayOf(focused).addDays(qint64(2) * kDaysPerWeek * delta);
    case Format::Week:
        return mondayOf(focused).addDays(qint64(kDaysPerWeek) * delta);
    }
    return focused;
}

void DuruvavMonthCalendar::turnPage(int delta)
{
    const QDate focused = turnedPage(m_format, m_focused, delta);
    const QList<QDate> page = pageOf(m_format, focused);
    if (page.isEmpty() || page.last() < m_options.firstDay || page.first() > m_options.lastDay)
        return;
    if (m_options.onPageChanged)
        m_options.onPageChanged(focused);
}

void DuruvavMonthCalendar::setState(QDate focused, std::optional<QDate> selected, QDate today,
                                    Format format)
{
    const bool resized = format != m_format || pageOf(format, focused).size() != pageDays().size();
    m_focused = focused;
    m_selected = selected;
    m_today = today;
    m_format = format;
    if (m_formats)
        m_formats->setSelected(formatValue(format));
    renderHeader();
    if (resized)
        m_body->updateGeometry();
    m_body->update();
}

void DuruvavMonthCalendar::setRange(QDate firstDay, QDate lastDay)
{
    m_options.firstDay = firstDay;
    m_options.lastDay = lastDay;
}

void DuruvavMonthCalendar::refresh()
{
    m_body->update();
}

bool DuruvavMonthCalendar::isPickable(QDate day) const
{
    if (day < m_options.firstDay || day > m_options.lastDay)
        return false;
    return !m_options.isEnabled || m_options.isEnabled(day);
}

QRect DuruvavMonthCalendar::dayRect(QDate day) const
{
    const qsizetype index = pageDays().indexOf(day);
    if (index < 0)
        return {};
    return m_body->cellRect(int(index)).toRect().translated(m_body->pos());
}

void DuruvavMonthCalendar::renderHeader()
{
    if (!m_focused.isValid())
        return;
    const QList<QDate> page = pageDays();
    // The month of the page's focused day names the page.
    m_title->setText(capitalised(AppLocalizationsX::formatDate(m_focused, QStringLiteral("MMMM y"))));
    m_previous->setEnabled(page.first() > m_options.firstDay);
    m_next->setEnabled(page.last() < m_options.lastDay);
}

QSize DuruvavMonthCalendar::sizeHint() const
{
    const QSize body = m_body->sizeHint();
    return {body.width(), m_style->headerHeight + (m_formats ? m_formats->sizeHint().height() +
                                                                   m_style->formatGap
                                                             : 0) +
                              body.height()};
}

QSize DuruvavMonthCalendar::minimumSizeHint() const
{
    return sizeHint();
}

} // namespace brisq::app
