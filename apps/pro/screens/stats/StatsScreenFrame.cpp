/*
 * Implements a lighter statistics screen frame: a title bar with refresh, the truncation notice,
 * and a LoadStates body whose content page is a vertical scroller. load() reads the period's
 * appointments and calls present(), which is empty in this class. The body is filled through
 * showEmpty() or showContent(). Each read carries the number beginLoad() returns and is checked
 * with current() afterwards, so a slower earlier read cannot overwrite a later one.
 */
#include "apps/pro/screens/stats/StatsScreenFrame.h"

#include "apps/pro/l10n/stats/StatsFormat.h"
#include "apps/pro/screens/stats/StatsTitleBar.h"
#include "apps/pro/theme/ChartStyles.h"
#include "apps/pro/theme/StatsDetailStyles.h"
#include "apps/pro/widgets/common/LoadStates.h"
#include "apps/pro/widgets/common/RefreshButton.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavContent.h"
#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brisq::app {

StatsScreenFrame::StatsScreenFrame(StatsDetailArgs args, QString logLabel, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_logLabel(std::move(logLabel))
    , m_title(themedLabel(QString(), st::font::sectionTitle, &AppThemeColors::textPrimary, this))
    , m_notice(themedLabel(QString(), st::statsDetail.notice, &AppThemeColors::warning, this))
    , m_body(new LoadStates([this] { [[maybe_unused]] QCoro::Task<void> again = load(); }, false,
                            this))
    , m_empty(
          themedLabel(QString(), st::statsScreen.emptyText, &AppThemeColors::textSecondary, m_body))
    , m_scroller(new QScrollArea(m_body))
{
    m_notice->setObjectName(QStringLiteral("statsDetailTruncated"));
    m_notice->setWordWrap(true);
    m_notice->setContentsMargins(st::statsDetail.barMargins);
    m_notice->hide();
    m_empty->setObjectName(QStringLiteral("statsDetailEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    // A resizable widget with the horizontal bar off makes the content follow the viewport width
    // and scroll only vertically.
    m_scroller->setWidgetResizable(true);
    m_scroller->setFrameShape(QFrame::NoFrame);
    m_scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroller->viewport()->setAutoFillBackground(false);
    m_scroller->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_body->setEmptyPage(m_empty);
    m_body->setContent(m_scroller);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(statsui::titleBar(
        this, m_title,
        new RefreshButton([this] { [[maybe_unused]] QCoro::Task<void> again = refresh(); })));
    layout->addWidget(m_notice);
    layout->addWidget(m_body, 1);
}

QCoro::Task<void> StatsScreenFrame::load()
{
    QPointer<StatsScreenFrame> self(this);
    // beginLoad shows the loader unless refresh asked to keep the content, then returns the new
    // load number.
    const quint64 loading = beginLoad();
    const backend::Outcome<shared::PeriodAppointments> read =
        co_await backend::outcomeOf(shared::StatsService::instance().readAppointments(
            m_args.proId, m_args.range, m_args.employeeId));
    // The result is dropped if the frame was destroyed or a newer load began during the read.
    if (!self || !current(loading))
        co_return;
    if (!read.ok()) {
        loadFailed(read.error());
        co_return;
    }
    present(read.value());
}

void StatsScreenFrame::present(const shared::PeriodAppointments &) {}

QString StatsScreenFrame::titleText() const
{
    return m_title->text();
}

bool StatsScreenFrame::showsLoading() const
{
    return m_body->showsLoading();
}

bool StatsScreenFrame::showsError() const
{
    return m_body->showsError();
}

bool StatsScreenFrame::showsEmpty() const
{
    return m_body->showsEmpty();
}

bool StatsScreenFrame::showsContent() const
{
    return m_body->showsContent();
}

QString StatsScreenFrame::emptyText() const
{
    return m_empty->text();
}

bool StatsScreenFrame::showsTruncated() const
{
    return !m_notice->isHidden();
}

void StatsScreenFrame::setTitle(const QString &title)
{
    m_title->setText(title);
}

void StatsScreenFrame::setTruncated(bool truncated)
{
    m_notice->setText(truncated ? statsformat::truncatedNotice() : QString());
    m_notice->setVisible(truncated);
}

QCoro::Task<void> StatsScreenFrame::refresh()
{
    // Only shown content is kept during a refresh. The empty, error or loading state is replaced
    // by the loader.
    m_keepShown = showsContent();
    co_await load();
}

quint64 StatsScreenFrame::beginLoad()
{
    if (!m_keepShown)
        m_body->showLoading();
    // The flag is cleared so it covers just this one load.
    m_keepShown = false;
    return ++m_load;
}

// The failure is logged under the frame's label, then the body shows its error block with the
// retry.
void StatsScreenFrame::loadFailed(const std::exception_ptr &failure)
{
    logError(m_logLabel, failure);
    m_body->showError();
}

void StatsScreenFrame::showEmpty(const QString &text)
{
    m_empty->setText(text);
    m_body->showEmpty();
}

void StatsScreenFrame::showContent(QWidget *content)
{
    // The content sits at the top of a column with a stretch below, so short content stays at the
    // top rather than spreading over the viewport height.
    auto *column = new QWidget;
    auto *rows = new QVBoxLayout(column);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(content);
    rows->addStretch(1);
    // The previous column is taken out and deleted later, so each call replaces the last one.
    // takeWidget returns null on the first call.
    if (QWidget *previous = m_scroller->takeWidget())
        previous->deleteLater();
    m_scroller->setWidget(new DuruvavContent(column));
    m_body->showContent();
}

void StatsScreenFrame::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), AppThemeColors::of(this).background);
}

} // namespace brisq::app
