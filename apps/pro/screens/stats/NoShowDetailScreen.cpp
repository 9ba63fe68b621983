/*
 * Builds the no-show detail. present turns the read rows into figures and keeps the zone and the
 * truncation flag, then render rebuilds the whole content widget from them: the header first, then
 * one section per non-empty breakdown, then the list of no-shows. render runs again on every
 * language change, and before the first read it only sets the title. Each list line captures its
 * index and calls openNoShow, which looks up the appointment id in the same figures.
 * sectionTitles, sectionRows and listLines read the shown texts back from the built widgets by
 * object name, so they depend on the names set in render, header and list.
 */
#include "apps/pro/screens/stats/NoShowDetailScreen.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/stats/StatsTexts.h"
#include "apps/pro/navigation/Navigation.h"
#include "apps/pro/screens/stats/ShareBar.h"
#include "apps/pro/screens/stats/StatsSections.h"
#include "apps/pro/theme/StatsDetailStyles.h"
#include "apps/pro/widgets/common/ListLine.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavStatCell.h"
#include "apps/pro/widgets/duruvav/DuruvavStrip.h"
#include "shared_lib/stats/AppointmentKeys.h"

#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include <algorithm>

namespace brisq::app {

namespace {

using namespace shared::stats;

const st::NoShowStyle &s = st::noShow;
const QString kLogLabel = QStringLiteral("Erreur no-show detail");

QString noData()
{
    return common::noDataForPeriodText();
}

QLocale language()
{
    return QLocale(AppLocalizationsX::l10n().localeName());
}

// A missing or null column gives an empty string, and callers replace it with their own fallback
// text.
QString rowText(const QVariantMap &row, const QString &column)
{
    const QVariant value = row.value(column);
    return value.isNull() ? QString() : value.toString();
}

} // namespace

NoShowDetailScreen::NoShowDetailScreen(StatsDetailArgs args, QWidget *parent)
    : StatsScreenFrame(std::move(args), kLogLabel, parent)
{
    setObjectName(QStringLiteral("NoShowDetailScreen"));
    AppLocalizationsX::onLanguageChanged(this, [this] { render(); });
    // The task is dropped, not awaited. Until rows reach present, m_loaded stays false and render
    // draws only the title.
    [[maybe_unused]] QCoro::Task<void> first = load();
}

NoShowDetailScreen::NoShowDetailScreen(StatsDetailArgs args, const shared::PeriodAppointments &rows,
                                       QWidget *parent)
    : StatsScreenFrame(std::move(args), kLogLabel, parent)
{
    setObjectName(QStringLiteral("NoShowDetailScreen"));
    AppLocalizationsX::onLanguageChanged(this, [this] { render(); });
    // Rows given here skip the read, so the screen is filled before the constructor returns.
    present(rows);
}

void NoShowDetailScreen::present(const shared::PeriodAppointments &read)
{
    m_figures = noShowFiguresOf(read.rows, read.zone);
    m_truncated = read.truncated;
    // The zone is kept as well because list() converts each row's start into salon time with it.
    m_zone = read.zone;
    m_loaded = true;
    render();
}

QString NoShowDetailScreen::weekdayLabel(int dayOfWeek)
{
    const QString name = language().dayName(dayOfWeek, QLocale::LongFormat);
    // Only the first letter is upper-cased and the rest stays as the locale writes it, so "lundi"
    // becomes "Lundi".
    return name.left(1).toUpper() + name.mid(1);
}

QString NoShowDetailScreen::hourLabel(int hour)
{
    // Whole hours only: 9 gives "9h00" and 14 gives "14h00".
    return QString::number(hour) + QStringLiteral("h00");
}

QString NoShowDetailScreen::serviceLabel(const RankKey &key)
{
    // A key whose order is 1 shows the shared "other" text, whatever its name.
    if (key.order == 1)
        return statstext::otherLabel();
    return key.name;
}

QString NoShowDetailScreen::rateText() const
{
    // The figure carries no unit; header adds "%" as the cell's unit, and the caption appends its
    // own suffix.
    return AppLocalizationsX::formatPercentFigure(m_figures.counts.noShowRate());
}

void NoShowDetailScreen::render()
{
    // The title is set before the loaded check, so it shows while the read is still running.
    setTitle(statstext::noShowStatsTitle());
    if (!m_loaded)
        return;
    setTruncated(m_truncated);
    // Each render builds a fresh content widget, and the probe methods below search only this one.
    m_content = new QWidget;
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(st::statsScreen.listPadding);
    column->setSpacing(0);
    column->addWidget(header());
    // With no no-show the screen shows the header and the empty text only, with no breakdown and
    // no list, so sectionTitles then finds nothing.
    if (m_figures.noShows.isEmpty()) {
        column->addSpacing(s.headerGap);
        QLabel *empty = themedLabel(noData(), s.emptyText, &AppThemeColors::textSecondary);
        empty->setObjectName(QStringLiteral("noShowEmpty"));
        column->addWidget(empty);
        showContent(m_content);
        return;
    }
    struct Breakdown {
        KitIcon icon;
        QString title;
        // A member of AppThemeColors rather than a resolved colour; it is handed to breakdownRow
        // as it is.
        QColor AppThemeColors::*color;
        QList<RankEntry> entries;
        std::function<QString(const RankKey &)> label;
    };
    // Only the first s.hoursShown entries of byHour are kept, so which hours appear follows the
    // order byHour already has.
    QList<RankEntry> hours = m_figures.byHour;
    if (hours.size() > s.hoursShown)
        hours.resize(s.hoursShown);
    // Sets the order of the sections on screen: service, weekday, hour. The weekday and hour
    // labels take key.order as the weekday number or the hour.
    const QList<Breakdown> breakdowns{
        {KitIcon::Receipt, statstext::byServiceHeading(), &AppThemeColors::warning,
         m_figures.byService, &NoShowDetailScreen::serviceLabel},
        {KitIcon::Calendar, statstext::byWeekdayHeading(), &AppThemeColors::accent,
         m_figures.byWeekday, [](const RankKey &key) { return weekdayLabel(key.order); }},
        {KitIcon::Clock, statstext::byHourHeading(), &AppThemeColors::info, hours,
         [](const RankKey &key) { return hourLabel(key.order); }},
    };
    for (const Breakdown &breakdown : breakdowns) {
        // A breakdown with no entry draws no section and adds no gap.
        if (breakdown.entries.isEmpty())
            continue;
        auto *section = new StatsSection(breakdown.icon, breakdown.title);
        for (const RankEntry &entry : breakdown.entries)
            section->content()->addWidget(breakdownRow(breakdown.label(entry.key), entry.count,
                                                       entry.share, breakdown.color));
        column->addSpacing(s.sectionGap);
        column->addWidget(section);
    }
    // The list is added after every breakdown, so it is the last StatsSection that sectionTitles
    // reports.
    column->addSpacing(s.sectionGap);
    column->addWidget(list());
    showContent(m_content);
}

QWidget *NoShowDetailScreen::header()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    DuruvavStatCell::Options count;
    count.label = common::noShowsLabel();
    count.value = QString::number(m_figures.counts.noShows);
    count.valueSize = s.figureSize;
    DuruvavStatCell::Options rate;
    rate.label = statstext::noShowRateLabel();
    rate.value = rateText();
    rate.unit = QStringLiteral("%");
    rate.tone = StatTone::Warning;
    rate.highlight = true;
    rate.valueSize = s.figureSize;
    auto *countCell = new DuruvavStatCell(count);
    countCell->setObjectName(QStringLiteral("noShowCountCell"));
    auto *rateCell = new DuruvavStatCell(rate);
    rateCell->setObjectName(QStringLiteral("noShowRate"));
    column->addWidget(new DuruvavStrip({countCell, rateCell}));
    column->addSpacing(s.headerGap);
    // The rate is a percentage and is divided by 100 for the bar: 7.5 becomes 0.075.
    column->addWidget(new ShareBar(m_figures.counts.noShowRate() / 100, &AppThemeColors::warning));
    column->addSpacing(s.captionGap);
    // The caption reuses rateText, so the caption and the rate cell show the same figure.
    QLabel *caption = themedLabel(rateText() + statstext::ofPeriodAppointmentsSuffix(), s.caption,
                                  &AppThemeColors::textSecondary);
    caption->setObjectName(QStringLiteral("noShowCaption"));
    column->addWidget(caption);
    return box;
}

QWidget *NoShowDetailScreen::list()
{
    const AppointmentKeys &col = appointmentKeys();
    auto *section = new StatsSection(KitIcon::Block, statstext::noShowListHeading());
    // i indexes m_figures.noShows and is captured by the click handler, so each line opens the
    // entry it shows.
    for (qsizetype i = 0; i < m_figures.noShows.size(); ++i) {
        const QVariantMap row = m_figures.noShows.at(i).toMap();
        auto *texts = new QWidget;
        auto *lines = new QVBoxLayout(texts);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(s.lineGap);
        const QString name = rowText(row, col.clientName);
        // An empty or missing client name falls back to the unknown-client text, which is also
        // used as the line's accessible name.
        const QString client = name.isEmpty() ? common::unknownClientLabel() : name;
        const QString service = rowText(row, col.serviceName);
        // The start is converted with m_zone, so the date and hour shown are the salon's.
        const QDateTime start = salonStartOfRow(row, m_zone);
        QLabel *clientLabel = themedLabel(client, s.client, &AppThemeColors::textPrimary);
        clientLabel->setObjectName(QStringLiteral("noShowClient"));
        QLabel *detail = themedLabel(
            (service.isEmpty() ? QStringLiteral("—") : service) + QStringLiteral(" · ") +
                AppLocalizationsX::formatDate(start, QStringLiteral("dd MMM yyyy · HH:mm")),
            s.line, &AppThemeColors::textSecondary);
        detail->setObjectName(QStringLiteral("noShowLine"));
        lines->addWidget(clientLabel);
        lines->addWidget(detail);
        auto *line = new ListLine(texts, nullptr);
        line->setObjectName(QStringLiteral("noShowItem"));
        line->setAccessibleName(client);
        connect(line, &QAbstractButton::clicked, this, [this, i] { openNoShow(int(i)); });
        section->content()->addWidget(line);
    }
    return section;
}

void NoShowDetailScreen::openNoShow(int index)
{
    // An index outside the current list does nothing.
    if (index < 0 || index >= m_figures.noShows.size())
        return;
    const QString id = m_figures.noShows.at(index).toMap().value(appointmentKeys().id).toString();
    navigation::show(this, to::AppointmentCard{.appointmentId = id});
}

QStringList NoShowDetailScreen::sectionTitles() const
{
    QStringList titles;
    // Before the first render with data there is no content, so all three probes return empty
    // lists.
    if (!m_content)
        return titles;
    // Sections come back in the order they were added: the breakdowns first, the list last.
    for (const StatsSection *section : m_content->findChildren<StatsSection *>())
        titles.append(section->title());
    return titles;
}

QStringList NoShowDetailScreen::sectionRows(int index) const
{
    QStringList rows;
    if (!m_content)
        return rows;
    const QList<StatsSection *> sections = m_content->findChildren<StatsSection *>();
    // The index is a position in the same list that sectionTitles walks, so both use the same
    // numbering.
    if (index < 0 || index >= sections.size())
        return rows;
    // Only widgets named "statsBreakdownRow" count. Each row's labels are joined with '|' in their
    // child order.
    for (const QWidget *row : sections.at(index)->findChildren<QWidget *>(QStringLiteral("statsBreakdownRow"))) {
        QStringList texts;
        for (const QLabel *label : row->findChildren<QLabel *>())
            texts.append(label->text());
        rows.append(texts.join(QLatin1Char('|')));
    }
    return rows;
}

QStringList NoShowDetailScreen::listLines() const
{
    QStringList lines;
    if (!m_content)
        return lines;
    // Each "noShowItem" line gives its client label and its detail label, joined with '|', in the
    // order the lines were added.
    for (const QWidget *item : m_content->findChildren<QWidget *>(QStringLiteral("noShowItem")))
        lines.append(item->findChild<QLabel *>(QStringLiteral("noShowClient"))->text() +
                     QLatin1Char('|') +
                     item->findChild<QLabel *>(QStringLiteral("noShowLine"))->text());
    return lines;
}

} // namespace brisq::app
