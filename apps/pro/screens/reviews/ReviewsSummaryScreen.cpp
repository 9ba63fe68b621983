/*
 * Runs the reviews page. On first show it learns the user's role; for an owner it then loads the
 * staff list that feeds the filter pills, and finally it reads the reviews for the period and
 * filter. present() stores the entries, computes the overall and per-category summary and clamps
 * the page. render() then rebuilds the whole scrolling content from that state: pills, a staff
 * error banner when needed, the average block on the first page, one cell per review on the
 * current page and a pager. Each read checks that the screen still exists, and review reads carry
 * a generation so only the newest answer shows.
 */
#include "apps/pro/screens/reviews/ReviewsSummaryScreen.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/reviews/ReviewTexts.h"
#include "apps/pro/screens/reviews/ReviewStars.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/DashboardStyles.h"
#include "apps/pro/widgets/common/LabelText.h"
#include "apps/pro/widgets/common/ListPageBar.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/common/LoadStates.h"
#include "apps/pro/widgets/common/RuleLine.h"
#include "apps/pro/widgets/common/SheetScrollArea.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavContent.h"
#include "apps/pro/widgets/duruvav/DuruvavIconButton.h"
#include "apps/pro/widgets/duruvav/DuruvavPill.h"
#include "apps/pro/widgets/duruvav/FlowLayout.h"
#include "apps/pro/widgets/duruvav/SectionRule.h"
#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/constants/ReviewEntryKeys.h"
#include "shared_lib/constants/StatsKeys.h"
#include "shared_lib/reviews/ReviewService.h"
#include "shared_lib/services/ProfessionalService.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brisq::app::reviews {

namespace {

const st::ReviewsStyle &s = st::reviews;

// Labels default to the primary text colour role.
QLabel *text(const QString &value, const st::FontStyle &font,
             QColor AppThemeColors::*role = &AppThemeColors::textPrimary)
{
    return themedLabel(value, font, role);
}

QString oneDecimal(double value)
{
    return AppLocalizationsX::formatDecimal(value, 1);
}

// A review's rating as the page shows it: a real rating, else 0.
double shownRating(const QVariant &value)
{
    // When realRating gives nothing, the value shows as 0, so its stars draw all empty.
    return shared::reviews::realRating(value).value_or(0);
}

QString categoryLabel(int category)
{
    switch (category) {
    case shared::reviews::Welcome:
        return reviewtext::welcomeCriterion();
    case shared::reviews::Cleanliness:
        return reviewtext::cleanlinessCriterion();
    case shared::reviews::Setting:
        return reviewtext::settingCriterion();
    // Any other index falls through to the service-quality label.
    default:
        return reviewtext::serviceQualityCriterion();
    }
}

} // namespace

ReviewsSummaryScreen::ReviewsSummaryScreen(shared::DateTimeRange range, QString employeeId,
                                           backend::SupabaseClient *client, QWidget *parent)
    : QWidget(parent)
    , m_client(client)
    , m_range(std::move(range))
    , m_initialEmployee(std::move(employeeId))
    , m_state(new LoadStates([this] { [[maybe_unused]] QCoro::Task<void> again = start(); }))
{
    setObjectName(QStringLiteral("ReviewsSummaryScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(listPageBar(this, reviewtext::averageRatingTitle()));
    column->addWidget(m_state, 1);
    // Re-rendering rebuilds every text in the new language; while there is no content yet, the
    // loader or the error stays.
    AppLocalizationsX::onLanguageChanged(this, [this] {
        if (m_state->content())
            render();
    });
}

void ReviewsSummaryScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The first read waits for the first show, and only one read ever starts from here. present()
    // also sets m_started, so a screen filled directly never reads.
    if (m_started)
        return;
    m_started = true;
    [[maybe_unused]] QCoro::Task<void> first = start();
}

bool ReviewsSummaryScreen::showsError() const
{
    return m_state->showsError();
}

bool ReviewsSummaryScreen::showsLoader() const
{
    return m_state->showsLoading();
}

QCoro::Task<bool> ReviewsSummaryScreen::ensureRole()
{
    // The role is read once per screen and kept, so retries reuse it.
    if (m_role)
        co_return true;
    QPointer<ReviewsSummaryScreen> self(this);
    const backend::Outcome<std::optional<shared::RoleInfo>> role =
        co_await backend::outcomeOf(shared::fetchRole(m_client));
    if (!self)
        co_return false;
    // A successful read that returns no professional row is logged with its own message and
    // treated like a failure.
    if (!role.ok() || !role.value()) {
        if (role.ok())
            logError(QStringLiteral("Avis : rôle"), QStringLiteral("no professional row"));
        else
            logError(QStringLiteral("Avis : rôle"), role.error());
        co_return false;
    }
    m_role = role.value();
    // Only an owner takes the employee given at opening as the starting filter; for staff that
    // employee is ignored.
    if (m_role->isOwner && !m_initialEmployee.isEmpty())
        m_filter = m_initialEmployee;
    co_return true;
}

QCoro::Task<void> ReviewsSummaryScreen::start()
{
    QPointer<ReviewsSummaryScreen> self(this);
    m_state->showLoading();
    const bool known = co_await ensureRole();
    if (!self)
        co_return;
    // Without a role nothing else can be read, so the error view shows and its retry reruns
    // start().
    if (!known) {
        m_state->showError();
        co_return;
    }
    // Staff are reloaded only for an owner with no choices yet or whose last staff read failed, so
    // a retry after a reviews error does not reread a good list.
    if (m_role->isOwner && (m_choices.isEmpty() || m_staffFailed))
        co_await loadStaff();
    // The destruction check is repeated because loadStaff may have awaited.
    if (self)
        co_await loadReviews();
}

QCoro::Task<void> ReviewsSummaryScreen::loadStaff()
{
    QPointer<ReviewsSummaryScreen> self(this);
    const backend::Outcome<QVariantList> rows = co_await backend::outcomeOf(
        shared::ProfessionalService(m_client).getEmployees(m_role->ownerId));
    if (!self)
        co_return;
    // The first two choices are always the whole salon (no id) and the owner's own id. Their
    // labels are markers that are translated when the pills are built.
    QList<ReviewFilterChoice> choices{{std::nullopt, QStringLiteral("__allEmployees__")},
                                      {m_role->ownerId, QStringLiteral("__meOwner__")}};
    // This flag is set on every read, so a later success clears the staff error banner.
    m_staffFailed = !rows.ok();
    if (!rows.ok()) {
        // The choices shown stay (the salon's and the owner's own at first), with the failure.
        logError(QStringLiteral("❌ Erreur chargement employés"), rows.error());
        if (m_choices.isEmpty())
            m_choices = choices;
        co_return;
    }
    for (const QVariant &row : rows.value()) {
        const QVariantMap member = row.toMap();
        // Each employee adds its row id and its full name; an empty name gets a generic label in
        // filterPills.
        choices.append({member.value(shared::tables::professionals::col::id).toString(),
                        member.value(QStringLiteral("fullName")).toString()});
    }
    m_choices = choices;
}

QCoro::Task<void> ReviewsSummaryScreen::retryStaff()
{
    QPointer<ReviewsSummaryScreen> self(this);
    co_await loadStaff();
    // The page re-renders only when content already exists, so a loader or error view in the
    // loading area is not replaced.
    if (self && m_state->content())
        render();
}

QString ReviewsSummaryScreen::employeeArgument() const
{
    // Before the role is known, no employee is asked for.
    if (!m_role)
        return {};
    // An owner sends the chosen id, or an empty string for the whole salon.
    if (m_role->isOwner)
        return m_filter.value_or(QString());
    // Staff see either their own reviews or the whole organisation. Any filter other than the
    // 'all' constant, including no filter, sends their own user id.
    return m_filter == QString(shared::stats::staff::all) ? QString(shared::stats::staff::all)
                                                          : m_role->userId;
}

QCoro::Task<void> ReviewsSummaryScreen::loadReviews()
{
    QPointer<ReviewsSummaryScreen> self(this);
    if (!m_role)
        co_return;
    // The number is bumped before the await so an earlier read still in flight drops its answer:
    // picking pill A and then B quickly shows only B's reviews.
    const quint64 generation = ++m_generation;
    m_state->showLoading();
    const backend::Outcome<QVariantList> read = co_await backend::outcomeOf(
        shared::ReviewService(m_client).reviews(m_role->ownerId, m_range, employeeArgument()));
    if (!self || generation != m_generation)
        co_return;
    // A failed read replaces the whole page with the error view, whose retry reruns start().
    if (!read.ok()) {
        logError(QStringLiteral("Erreur chargement avis"), read.error());
        m_state->showError();
        co_return;
    }
    present(*m_role, m_choices, read.value());
}

QCoro::Task<void> ReviewsSummaryScreen::selectFilter(std::optional<QString> filter)
{
    m_filter = std::move(filter);
    // A new filter always starts on the first page.
    m_page = 0;
    co_await loadReviews();
}

void ReviewsSummaryScreen::present(const shared::RoleInfo &role,
                                   const QList<ReviewFilterChoice> &choices,
                                   const QVariantList &entries)
{
    // present() is also the entry point for figures read elsewhere, and marking the screen started
    // stops showEvent from reading over them.
    m_started = true;
    m_role = role;
    m_choices = choices;
    m_entries = entries;
    m_summary = shared::reviews::reviewSummaryOf(entries, shared::ReviewService::ratingKey(),
                                                 shared::ReviewService::categoryKeys());
    // The clamp keeps the page valid when the list shrinks. With 25 entries and a page size of 10
    // there are 3 pages, so a page index of 5 comes back to 2.
    m_page = std::clamp(m_page, 0, pageCount() - 1);
    render();
}

int ReviewsSummaryScreen::pageCount() const
{
    // An empty list still counts as one page, so the clamp above never gets an upper bound below
    // 0.
    return m_entries.isEmpty() ? 1 : int((m_entries.size() + kPageSize - 1) / kPageSize);
}

void ReviewsSummaryScreen::nextPage()
{
    // The page moves on only when some entry lies past the current page, and the forward button
    // uses the same test.
    if ((m_page + 1) * kPageSize < m_entries.size()) {
        ++m_page;
        render();
    }
}

void ReviewsSummaryScreen::previousPage()
{
    if (m_page > 0) {
        --m_page;
        render();
    }
}

QStringList ReviewsSummaryScreen::filterLabels() const
{
    QStringList labels;
    QWidget *content = m_state->content();
    // Reads the pills of the current content; before the first render there is none, and the list
    // comes back empty.
    for (DuruvavPill *pill :
         content ? content->findChildren<DuruvavPill *>() : QList<DuruvavPill *>())
        labels.append(pill->text());
    return labels;
}

QWidget *ReviewsSummaryScreen::filterPills()
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(s.pillGap);
    // Each pill carries its filter value, and clicking it reloads the reviews for that value from
    // the first page.
    const auto add = [&](const QString &label, bool selected, std::optional<QString> value) {
        auto *pill = new DuruvavPill(label, selected, s.pillFont);
        connect(pill, &QAbstractButton::clicked, this, [this, value] {
            [[maybe_unused]] QCoro::Task<void> again = selectFilter(value);
        });
        row->addWidget(pill);
    };
    // The owner's pills need the choice list. Staff, or an owner whose list is still empty, get
    // the two fixed pills instead.
    if (m_role && m_role->isOwner && !m_choices.isEmpty()) {
        for (const ReviewFilterChoice &choice : m_choices) {
            QString label = choice.label;
            if (label == QStringLiteral("__allEmployees__"))
                label = reviewtext::allEmployeesLabel();
            else if (label == QStringLiteral("__meOwner__"))
                label = reviewtext::meOwnerLabel();
            else if (label.isEmpty())
                label = common::employeeLabel();
            // A pill is selected when its id equals the filter, and the whole-salon choice, having
            // no id, matches an empty filter.
            add(label, choice.id == m_filter, choice.id);
        }
    } else {
        add(reviewtext::myReviewsLabel(), !m_filter.has_value(), std::nullopt);
        add(reviewtext::allOrganisationReviewsLabel(),
            m_filter == QString(shared::stats::staff::all), QString(shared::stats::staff::all));
    }
    row->addStretch();
    // The row scrolls sideways when the pills overflow, at a fixed height with no vertical bar,
    // and the style sheet keeps the area and its viewport transparent.
    auto *scroller = new QScrollArea;
    scroller->setWidget(box);
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFixedHeight(s.pillsHeight);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroller->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    return scroller;
}

QWidget *ReviewsSummaryScreen::averageBlock()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("reviewsAverageBlock"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setSpacing(14);
    // The average and every category value come from the summary computed in present().
    QLabel *average = text(oneDecimal(m_summary.overall.average), s.pageAverage);
    average->setObjectName(QStringLiteral("reviewsAverage"));
    row->addWidget(average, 0, Qt::AlignBottom);
    auto *side = new QVBoxLayout;
    side->setSpacing(5);
    side->addWidget(new ReviewStars(m_summary.overall.average, s.averageStars));
    const int count = m_summary.overall.count;
    // French keeps one wording for both plural forms, while Spanish switches on the count; for
    // example, 1 gives '1 reseña en el período'.
    QLabel *countLine = text(QString::number(count) +
                                 AppLocalizationsX::l10n().plural(
                                     count,
                                     PluralForms(QStringLiteral(" avis sur la période"),
                                                 QStringLiteral(" avis sur la période")),
                                     PluralForms(QStringLiteral(" reseña en el período"),
                                                 QStringLiteral(" reseñas en el período"))),
                             s.countLine, &AppThemeColors::textSecondary);
    countLine->setObjectName(QStringLiteral("reviewsCountLine"));
    side->addWidget(countLine);
    row->addLayout(side);
    row->addStretch();
    column->addLayout(row);
    column->addSpacing(20);
    // Each category gets a row under a divider, and one closing divider follows the last row.
    for (int c = 0; c < shared::reviews::categoryCount; ++c) {
        column->addWidget(new RuleLine(&AppThemeColors::divider));
        auto *line = new QHBoxLayout;
        line->setContentsMargins(0, s.categoryPadding, 0, s.categoryPadding);
        line->setSpacing(10);
        line->addWidget(text(categoryLabel(c).toUpper(), s.categoryLabel, &AppThemeColors::textSecondary), 1);
        line->addWidget(new ReviewStars(m_summary.categories[c], s.categoryStars));
        QLabel *value = text(oneDecimal(m_summary.categories[c]), s.categoryValue);
        value->setObjectName(QStringLiteral("reviewsCategory%1").arg(c));
        line->addWidget(value);
        column->addLayout(line);
    }
    column->addWidget(new RuleLine(&AppThemeColors::divider));
    return box;
}

QWidget *ReviewsSummaryScreen::reviewCell(const QVariantMap &entry)
{
    auto *cell = new QWidget;
    cell->setObjectName(QStringLiteral("reviewCell"));
    auto *column = new QVBoxLayout(cell);
    // There is no bottom margin, because the spacing before the closing rule below supplies it.
    column->setContentsMargins(0, s.cellPadding, 0, 0);
    column->setSpacing(s.gap);
    auto *top = new QHBoxLayout;
    auto *who = new QVBoxLayout;
    who->setSpacing(3);
    const QString service = entry.value(shared::review_entry::service).toString();
    // An entry without a service name shows the generic treatment label.
    who->addWidget(text(service.isEmpty() ? common::treatmentLabel() : service, s.cellService));
    const QString professional = entry.value(QStringLiteral("professionalName")).toString();
    who->addWidget(
        text(reviewtext::byPrefix() +
                 (professional.isEmpty() ? reviewtext::professionalLabel() : professional),
             s.cellMeta, &AppThemeColors::textSecondary));
    top->addLayout(who, 1);
    // The creation time is parsed as ISO with milliseconds, and a value that does not parse leaves
    // the date label empty.
    const QDateTime created =
        QDateTime::fromString(entry.value(shared::review_entry::createdAt).toString(), Qt::ISODateWithMs);
    top->addWidget(text(created.isValid() ? AppLocalizationsX::formatInstant(
                                                created, QStringLiteral("d MMM yyyy"))
                                          : QString(),
                        s.cellMeta, &AppThemeColors::textSecondary),
                   0, Qt::AlignTop);
    column->addLayout(top);
    const double rating = shownRating(entry.value(shared::ReviewService::ratingKey()));
    auto *ratingRow = new QHBoxLayout;
    ratingRow->setSpacing(9);
    ratingRow->addWidget(text(oneDecimal(rating), s.cellRating));
    ratingRow->addWidget(new ReviewStars(rating, s.cellStars));
    ratingRow->addStretch();
    column->addLayout(ratingRow);
    // One label pair per category follows the rating row, each value with one decimal and 0 for a
    // missing rating.
    auto *notes = new FlowLayout(14, 4);
    for (int c = 0; c < shared::reviews::categoryCount; ++c) {
        auto *note = new QWidget;
        auto *noteRow = new QHBoxLayout(note);
        noteRow->setContentsMargins(0, 0, 0, 0);
        noteRow->setSpacing(5);
        noteRow->addWidget(text(categoryLabel(c).toUpper(), s.noteLabel, &AppThemeColors::textSecondary));
        noteRow->addWidget(text(oneDecimal(shownRating(entry.value(shared::ReviewService::categoryKeys()[c]))),
                                s.noteValue));
        notes->addWidget(note);
    }
    column->addLayout(notes);
    const QString comment = entry.value(shared::tables::reviews::col::comment).toString().trimmed();
    // A comment that is empty after trimming adds nothing, not even its spacing.
    if (!comment.isEmpty()) {
        QLabel *quote = text(QStringLiteral("« ") + comment + QStringLiteral(" »"), s.comment);
        QFont italic = quote->font();
        italic.setItalic(true);
        quote->setFont(italic);
        quote->setWordWrap(true);
        quote->setObjectName(QStringLiteral("reviewComment"));
        column->addSpacing(2);
        column->addWidget(quote);
    }
    // The column adds s.gap before this spacing, so the space above the rule totals cellPadding.
    column->addSpacing(s.cellPadding - s.gap);
    column->addWidget(new RuleLine(&AppThemeColors::divider));
    return cell;
}

QWidget *ReviewsSummaryScreen::pager()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("reviewsPager"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, s.pagerTop, 0, 0);
    row->setSpacing(s.pagerGap);
    row->addStretch();
    auto *back = new DuruvavIconButton(KitIcon::ArrowBack, common::previousLabel());
    back->setObjectName(QStringLiteral("reviewsPrevious"));
    // The buttons are rebuilt on each render, so their enabled states follow whichever page is
    // current at that moment.
    back->setEnabled(m_page > 0);
    connect(back, &QAbstractButton::clicked, this, &ReviewsSummaryScreen::previousPage);
    auto *forward = new DuruvavIconButton(KitIcon::ChevronRight, common::nextLabel());
    forward->setObjectName(QStringLiteral("reviewsNext"));
    forward->setEnabled((m_page + 1) * kPageSize < m_entries.size());
    connect(forward, &QAbstractButton::clicked, this, &ReviewsSummaryScreen::nextPage);
    row->addWidget(back);
    row->addWidget(text(QStringLiteral("%1 / %2").arg(m_page + 1).arg(pageCount()), s.pager,
                        &AppThemeColors::textSecondary));
    row->addWidget(forward);
    row->addStretch();
    return box;
}

void ReviewsSummaryScreen::render()
{
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(s.pagePadding);
    column->setSpacing(0);
    column->addWidget(filterPills());
    // The staff error banner shows only for an owner whose last staff read failed, and its retry
    // reloads the staff and re-renders.
    if (m_staffFailed && m_role && m_role->isOwner) {
        auto *failed = new LoadErrorView(
            [this] { [[maybe_unused]] QCoro::Task<void> again = retryStaff(); }, true);
        failed->setObjectName(QStringLiteral("reviewsStaffError"));
        column->addWidget(failed);
    }
    column->addSpacing(s.afterPills);
    if (m_page == 0) {
        column->addWidget(averageBlock());
        column->addSpacing(s.afterAverage);
    }
    QLabel *indicator = nullptr;
    // The page indicator is made only when there are entries; with an empty list the section rule
    // gets a null label.
    if (!m_entries.isEmpty()) {
        indicator = text(QStringLiteral("%1 / %2").arg(m_page + 1).arg(pageCount()), s.countLine,
                         &AppThemeColors::textSecondary);
        indicator->setObjectName(QStringLiteral("reviewsPageIndicator"));
    }
    column->addWidget(new SectionRule(reviewtext::allReviewsLabel(), indicator));
    if (m_entries.isEmpty()) {
        QLabel *empty =
            text(reviewtext::noReviewOnPeriodText(), s.empty, &AppThemeColors::textSecondary);
        empty->setObjectName(QStringLiteral("reviewsEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        column->addSpacing(s.emptyPadding);
        column->addWidget(empty);
        column->addSpacing(s.emptyPadding);
    } else {
        // Only the current page's slice is built, and the last page may be short: entries 20 to 24
        // of 25 with a page size of 10.
        const int first = m_page * kPageSize;
        const int last = std::min<int>(first + kPageSize, m_entries.size());
        for (int i = first; i < last; ++i)
            column->addWidget(reviewCell(m_entries.at(i).toMap()));
    }
    // The pager appears only when the entries fill more than one page.
    if (m_entries.size() > kPageSize)
        column->addWidget(pager());
    column->addStretch();

    QScrollArea *scroller = sheetScrollArea(nullptr);
    scroller->setWidget(new DuruvavContent(inner));
    scroller->setObjectName(QStringLiteral("reviewsContent"));
    // Each render replaces the previous content widget and switches the loading area to show it.
    m_state->setContent(scroller);
    m_state->showContent();
}

void ReviewsSummaryScreen::paintEvent(QPaintEvent *)
{
    // The page paints its own theme background behind the content.
    QPainter(this).fillRect(rect(), AppThemeColors::of(this).background);
}

} // namespace brisq::app::reviews
