/*
 * Ranks a period's weekdays, hours or services. present() turns the period's rows into ranked
 * entries with periodRankingOf, using the ranking's RankedBy and the forecast or results kind.
 * render() then rebuilds the whole list into a new content widget that it hands to the frame.
 * memberOf maps each ranking to its key, its French and Spanish titles and its log label. render
 * reruns on a language change, so titles and key labels follow. Before the first present only the
 * title is set, which leaves the frame's loader or error in place.
 */
#include "apps/pro/screens/stats/TopRankingScreen.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/screens/stats/ShareBar.h"
#include "apps/pro/theme/StatsDetailStyles.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/ElidedLabel.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

namespace brisq::app {

namespace {

using namespace shared::stats;

const st::RankingStyle &s = st::ranking;

struct Member {
    RankedBy by;
    QString resultsFr, resultsEs, forecastFr, forecastEs;
    QString logLabel;
};

// Any value other than Days and Hours falls through to the services member.
const Member &memberOf(TopRanking ranking)
{
    static const Member days{RankedBy::Weekday,
                             QStringLiteral("Jours les plus réservés"),
                             QStringLiteral("Días más reservados"),
                             QStringLiteral("Jours les plus attendus"),
                             QStringLiteral("Días más esperados"),
                             QStringLiteral("Top jours : erreur chargement")};
    static const Member hours{RankedBy::Hour,
                              QStringLiteral("Heures les plus réservées"),
                              QStringLiteral("Horas más reservadas"),
                              QStringLiteral("Heures les plus attendues"),
                              QStringLiteral("Horas más esperadas"),
                              QStringLiteral("Top heures : erreur chargement")};
    static const Member services{RankedBy::Service,
                                 QStringLiteral("Services les plus demandés"),
                                 QStringLiteral("Servicios más solicitados"),
                                 QStringLiteral("Services les plus attendus"),
                                 QStringLiteral("Servicios más esperados"),
                                 QStringLiteral("Top services : erreur chargement")};
    switch (ranking) {
    case TopRanking::Days:
        return days;
    case TopRanking::Hours:
        return hours;
    case TopRanking::Services:
        break;
    }
    return services;
}

QString twoDigits(int value)
{
    // Pads to at least two digits: 7 gives "07", and 12 stays "12".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// One ranked row: a line at its bottom in the soft line colour.
class RankRow : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        // Draws a one-pixel divider along the bottom edge; row() adds one pixel to the bottom
        // margin so the content stays off it.
        QPainter(this).fillRect(QRect(0, height() - 1, width(), 1),
                                AppThemeColors::of(this).divider);
    }
};

} // namespace

TopRankingScreen::TopRankingScreen(TopRanking ranking, StatsDetailArgs args, QWidget *parent)
    : StatsScreenFrame(std::move(args), memberOf(ranking).logLabel, parent)
    , m_ranking(ranking)
{
    setObjectName(QStringLiteral("TopRankingScreen"));
    AppLocalizationsX::onLanguageChanged(this, [this] { render(); });
    // The load starts at once and is not awaited; the frame's load numbering decides whether its
    // result still shows.
    [[maybe_unused]] QCoro::Task<void> first = load();
}

TopRankingScreen::TopRankingScreen(TopRanking ranking, StatsDetailArgs args,
                                   const shared::PeriodAppointments &rows, QWidget *parent)
    : StatsScreenFrame(std::move(args), memberOf(ranking).logLabel, parent)
    , m_ranking(ranking)
{
    setObjectName(QStringLiteral("TopRankingScreen"));
    AppLocalizationsX::onLanguageChanged(this, [this] { render(); });
    // Nothing is read: the given rows show directly, and present() sets m_loaded so render()
    // builds them.
    present(rows);
}

void TopRankingScreen::present(const shared::PeriodAppointments &read)
{
    // Forecasts and past results count different rows, so the kind must follow the args.
    const PeriodKind kind = args().isForecast ? PeriodKind::Forecast : PeriodKind::Results;
    m_entries = periodRankingOf(read.rows, memberOf(m_ranking).by, kind, read.zone);
    // The frame's notice shows when the read stopped at the row cap.
    setTruncated(read.truncated);
    m_loaded = true;
    render();
}

QString TopRankingScreen::keyLabel(TopRanking ranking, const RankKey &key)
{
    switch (ranking) {
    case TopRanking::Days:
        // QLocale numbers days from 1 for Monday to 7 for Sunday, so key.order must be in that
        // range; the name follows the app's locale.
        return QLocale(AppLocalizationsX::l10n().localeName()).dayName(key.order, QLocale::LongFormat);
    case TopRanking::Hours:
        // Order 9 gives "09h - 10h", and order 23 gives "23h - 24h".
        return twoDigits(key.order) + QStringLiteral("h - ") + twoDigits(key.order + 1) +
               QLatin1Char('h');
    case TopRanking::Services:
        break;
    }
    // For services, an order of 1 shows the shared others label; any other order shows the key's
    // own name.
    return key.order == 1 ? common::othersLabel() : key.name;
}

QString TopRankingScreen::countLine(int count)
{
    return QString::number(count) +
           pickText(QStringLiteral(" RDV"), count == 1 ? QStringLiteral(" cita") : QStringLiteral(" citas"));
}

void TopRankingScreen::render()
{
    const Member &member = memberOf(m_ranking);
    setTitle(args().isForecast ? pickText(member.forecastFr, member.forecastEs)
                               : pickText(member.resultsFr, member.resultsEs));
    // Before the first present there is nothing to rank, so only the title changes.
    if (!m_loaded)
        return;
    if (m_entries.isEmpty()) {
        // Cleared so that rowTexts() reports no rows while the empty text shows.
        m_content = nullptr;
        showEmpty(common::noDataForPeriodText());
        return;
    }
    // A fresh widget is built each time; showContent() takes it and drops the previous one.
    m_content = new QWidget;
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(s.listPadding);
    column->setSpacing(0);
    for (int i = 0; i < m_entries.size(); ++i)
        column->addWidget(row(i));
    showContent(m_content);
}

bool TopRankingScreen::rowIsTop(int index) const
{
    // Negative indexes, and indexes at or above s.topRanks, are plain rows.
    return index >= 0 && index < s.topRanks;
}

QWidget *TopRankingScreen::row(int index)
{
    const RankEntry &entry = m_entries.at(index);
    const bool top = rowIsTop(index);
    auto *line = new RankRow;
    line->setObjectName(QStringLiteral("rankRow"));
    auto *cells = new QHBoxLayout(line);
    // The bottom padding is one pixel more than the top, to leave room for RankRow's divider.
    cells->setContentsMargins(0, s.rowPadding, 0, s.rowPadding + 1);
    cells->setSpacing(0);

    // The rank is the 1-based position padded to two digits, so index 0 shows "01".
    QLabel *rank = themedLabel(twoDigits(index + 1), s.rank,
                               top ? &AppThemeColors::gold : &AppThemeColors::textDisabled);
    rank->setFixedWidth(s.rankWidth);
    cells->addWidget(rank, 0, Qt::AlignVCenter);
    cells->addSpacing(s.rankGap);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto *key = new ElidedLabel;
    key->setText(keyLabel(m_ranking, entry.key));
    key->setFont(s.key.font());
    setThemedTextColor(key, &AppThemeColors::ink);
    texts->addWidget(key);
    texts->addWidget(themedLabel(countLine(entry.count), s.count, &AppThemeColors::textSecondary));
    cells->addLayout(texts, 1);

    auto *share = new QVBoxLayout;
    share->setSpacing(s.shareGap);
    QLabel *percent = themedLabel(AppLocalizationsX::formatPercent(entry.share, 0), s.share,
                                  top ? &AppThemeColors::gold : &AppThemeColors::textSecondary);
    percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    share->addWidget(percent);
    // The share is in percent but the bar takes a fraction: a share of 40 fills 0.4 of the bar.
    auto *bar = new ShareBar(entry.share / 100, top ? &AppThemeColors::gold : &AppThemeColors::accent,
                             &AppThemeColors::divider, nullptr, st::rankingBar);
    bar->setFixedWidth(s.barWidth);
    share->addWidget(bar, 0, Qt::AlignRight);
    cells->addLayout(share);
    return line;
}

QStringList TopRankingScreen::rowTexts() const
{
    QStringList rows;
    if (!m_content)
        return rows;
    // Only rows of the current content are searched, in the order findChildren returns them; the
    // texts of every label in a row are joined with '|'.
    for (const QWidget *line : m_content->findChildren<QWidget *>(QStringLiteral("rankRow"))) {
        QStringList texts;
        for (const QLabel *label : line->findChildren<QLabel *>())
            texts.append(label->text());
        rows.append(texts.join(QLatin1Char('|')));
    }
    return rows;
}

} // namespace brisq::app
