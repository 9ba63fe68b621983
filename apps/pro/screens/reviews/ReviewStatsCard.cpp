/*
 * Drives the dashboard review card. load() reads the figures for the current inputs, render()
 * rebuilds the body from m_stats and m_error, and setInputs() starts a new read only when the
 * inputs differ. Each read takes a generation number; only the newest read may write its answer,
 * and isLoading() compares that number with the generation last shown. The body holds one widget
 * at a time (loader, error view, empty text or figures), and that widget is swapped on each
 * render.
 */
#include "apps/pro/screens/reviews/ReviewStatsCard.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/reviews/ReviewTexts.h"
#include "apps/pro/navigation/Navigation.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/DashboardStyles.h"
#include "apps/pro/widgets/common/AppLoader.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/reviews/ReviewService.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace brisq::app::reviews {

namespace {

const st::ReviewsStyle &s = st::reviews;

// One star's bar: its share of the reviews in the rating colour over the rule colour.
class StarBar : public QWidget {
public:
    explicit StarBar(double share)
        : m_share(share)
    {
        setFixedHeight(s.barHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const AppThemeColors &c = AppThemeColors::of(this);
        p.setBrush(kit::withAlpha(c.border, 0.3));
        p.drawRoundedRect(QRectF(rect()), s.barRadius, s.barRadius);
        // A zero or negative share leaves only the track.
        if (m_share <= 0)
            return;
        p.setBrush(c.gold);
        // The filled part is clamped at full width, so a share of 0.25 on a bar 200 wide fills 50
        // pixels.
        p.drawRoundedRect(QRectF(0, 0, width() * std::min(1.0, m_share), height()), s.barRadius,
                          s.barRadius);
    }

private:
    double m_share;
};

QLabel *fixedText(const QString &text, Qt::Alignment alignment)
{
    QLabel *label = themedLabel(text, s.barLabel, &AppThemeColors::textSecondary);
    // A fixed width keeps the star labels and the counts lined up across the five rows.
    label->setFixedWidth(s.starColumn);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

QWidget *figuresOf(const shared::reviews::ReviewStats &stats)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("reviewCardFigures"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(s.barRowGap);
    auto *averageRow = new QHBoxLayout;
    averageRow->setSpacing(6);
    QLabel *average = themedLabel(AppLocalizationsX::formatDecimal(stats.average, 1), s.average,
                                  &AppThemeColors::textPrimary);
    average->setObjectName(QStringLiteral("reviewCardAverage"));
    averageRow->addWidget(average);
    auto *star = new QLabel;
    kit::onThemeChanged(star, [star] {
        star->setPixmap(Glyph(KitIcon::StarFilled)
                            .toIcon(AppThemeColors::of().gold, st::reviews.bigStar)
                            .pixmap(st::reviews.bigStar, st::reviews.bigStar));
    });
    averageRow->addWidget(star);
    averageRow->addSpacing(2);
    averageRow->addWidget(themedLabel(reviewtext::averageRatingLabel(), s.averageCaption,
                                      &AppThemeColors::textSecondary));
    averageRow->addStretch();
    column->addLayout(averageRow);
    // The layout already adds barRowGap between items, so this spacing brings the gap under the
    // average row up to headerGap.
    column->addSpacing(s.headerGap - s.barRowGap);
    for (int star = 5; star >= 1; --star) {
        const int count = stats.distribution.value(star);
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(fixedText(QString::number(star) + QStringLiteral("★"), Qt::AlignLeft));
        // The share divides by the rated count and is 0 when nothing was rated; 2 four-star
        // reviews out of 8 rated draw a quarter bar.
        row->addWidget(new StarBar(stats.rated > 0 ? double(count) / stats.rated : 0), 1);
        QLabel *shown = fixedText(QString::number(count), Qt::AlignRight);
        shown->setObjectName(QStringLiteral("reviewCardStar%1").arg(star));
        row->addWidget(shown);
        column->addLayout(row);
    }
    return box;
}

} // namespace

QString reviewCountText(int count)
{
    // The number is written as it is, and the plural rule of the current language chooses only the
    // suffix.
    return QString::number(count) +
           AppLocalizationsX::l10n().plural(count, PluralForms(QStringLiteral(" avis"), QStringLiteral(" avis")),
                                            PluralForms(QStringLiteral(" reseña"), QStringLiteral(" reseñas")));
}

ReviewStatsCard::ReviewStatsCard(blocks::ReviewCard inputs, QWidget *parent)
    : ReviewStatsCard(std::move(inputs), shared::reviews::ReviewStats{}, parent)
{
    // The delegated constructor stored empty figures. Clearing them makes render() show the loader
    // until the first read answers.
    m_stats.reset();
    render();
    [[maybe_unused]] QCoro::Task<void> first = load();
}

ReviewStatsCard::ReviewStatsCard(blocks::ReviewCard inputs, const shared::reviews::ReviewStats &shown,
                                 QWidget *parent)
    : blocks::ReviewCardBlock(parent)
    , m_inputs(std::move(inputs))
    , m_stats(shown)
    , m_count(themedLabel(QString(), s.count, &AppThemeColors::textSecondary))
    , m_body(new QVBoxLayout)
{
    setObjectName(QStringLiteral("reviewStatsCard"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(s.cardPadding);
    column->setSpacing(s.headerGap);
    auto *header = new QHBoxLayout;
    header->setSpacing(6);
    QLabel *title = themedLabel(QString(), s.cardTitle, &AppThemeColors::textSecondary);
    header->addWidget(title);
    header->addStretch();
    m_count->setObjectName(QStringLiteral("reviewCardCount"));
    header->addWidget(m_count);
    auto *arrow = new QLabel;
    kit::onThemeChanged(arrow, [arrow] {
        arrow->setPixmap(Glyph(KitIcon::ChevronRight)
                             .toIcon(AppThemeColors::of().textSecondary, st::reviews.arrow)
                             .pixmap(st::reviews.arrow, st::reviews.arrow));
    });
    header->addWidget(arrow);
    column->addLayout(header);
    m_body->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_body);
    connect(this, &QAbstractButton::clicked, this, [this] {
        [[maybe_unused]] QCoro::Task<void> opened = openPage();
    });
    // A language change rewrites the title and rebuilds the body, so the count and the figure
    // texts are formatted again.
    AppLocalizationsX::onLanguageChanged(this, [this, title] {
        title->setText(QStringLiteral("⭐ ") + reviewtext::yourReviewsCapsTitle());
        render();
    });
}

void ReviewStatsCard::setInputs(const blocks::ReviewCard &inputs)
{
    // Equal inputs start no read, so the figures shown and the generation stay as they are.
    if (inputs == m_inputs)
        return;
    m_inputs = inputs;
    [[maybe_unused]] QCoro::Task<void> again = load();
}

QString ReviewStatsCard::countText() const
{
    return m_count->isHidden() ? QString() : m_count->text();
}

QCoro::Task<void> ReviewStatsCard::load()
{
    QPointer<ReviewStatsCard> self(this);
    // The number is bumped before the await, so any read still in flight now holds an older number
    // and drops its answer when it returns.
    const quint64 generation = ++m_generation;
    // After an error, the loader replaces the error view; otherwise the figures already shown stay
    // until the answer comes.
    if (m_error) {
        m_error = false;
        m_stats.reset();
        render();
    }
    const blocks::ReviewCard inputs = m_inputs;
    const backend::Outcome<shared::reviews::ReviewStats> read = co_await backend::outcomeOf(
        shared::ReviewService::instance().reviewStats(inputs.proId, inputs.range, inputs.employeeId));
    // Returns early if the card was destroyed or a newer read has started; that newer read will
    // set m_shownGeneration.
    if (!self || generation != m_generation)
        co_return;
    m_shownGeneration = generation;
    if (!read.ok()) {
        logError(QStringLiteral("ReviewManagementService.getReviewStats"), read.error());
        m_error = true;
    } else {
        // On failure m_stats keeps its old value, but render() shows only the error while m_error
        // is set.
        m_stats = read.value();
    }
    render();
}

void ReviewStatsCard::render()
{
    // The header count shows only for loaded figures with at least one review, and it is cleared
    // otherwise so countText() reads empty.
    const bool counted = !m_error && m_stats && m_stats->count > 0;
    m_count->setVisible(counted);
    m_count->setText(counted ? reviewCountText(m_stats->count) : QString());
    // The old body widget is taken out and hidden at once but deleted later. The error view's
    // retry calls load(), which calls render() while that view's own click is still running.
    if (m_shown) {
        m_body->removeWidget(m_shown);
        m_shown->hide();
        m_shown->deleteLater();
    }
    // Order matters here: an error wins over stale figures, missing figures mean a read is
    // pending, and a zero count gets the empty text instead of five empty bars.
    if (m_error) {
        m_shown = new LoadErrorView([this] { [[maybe_unused]] QCoro::Task<void> again = load(); }, true);
    } else if (!m_stats) {
        m_shown = new AppLoader;
    } else if (m_stats->count == 0) {
        m_shown = themedLabel(reviewtext::noReviewYetText(), st::font::bodySmall,
                              &AppThemeColors::textSecondary);
        m_shown->setObjectName(QStringLiteral("reviewCardEmpty"));
    } else {
        m_shown = figuresOf(*m_stats);
    }
    m_body->addWidget(m_shown);
}

QCoro::Task<void> ReviewStatsCard::openPage()
{
    const to::ReviewsSummary reviews{m_inputs.range, m_inputs.employeeId};
    co_await navigation::open(this, reviews);
}

void ReviewStatsCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppThemeColors &c = AppThemeColors::of(this);
    p.setPen(Qt::NoPen);
    // Hovering switches the card to the variant surface. Keyboard focus adds a ring inset by half
    // a pixel so it stays inside the rounded edge.
    p.setBrush(isHovered() ? c.surfaceVariant : c.surface);
    p.drawRoundedRect(QRectF(rect()), s.radius, s.radius);
    if (hasFocus())
        kit::paintFocusRing(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), s.radius);
}

} // namespace brisq::app::reviews
