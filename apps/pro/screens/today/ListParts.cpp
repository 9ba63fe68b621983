/*
 * The parts shared by the period lists: the bar of a list page, ListBody and ListLine. ListBody
 * stacks four pages (the loader, the error block, the empty text and a scroller of lines) and
 * shows one of them at a time. Callers fill the lines by calling clearLines(), adding widgets to
 * the layout it returns, then calling showLines(). ListLine is a clickable row with content, an
 * optional trailing widget, and a painted chevron and divider.
 */
#include "apps/pro/screens/today/ListParts.h"

#include "apps/pro/screens/appointment_card/CardParts.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/TodayStyles.h"
#include "apps/pro/utils/PeriodBounds.h"
#include "apps/pro/widgets/common/AppLoader.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/common/RefreshButton.h"
#include "apps/pro/widgets/common/SheetScrollArea.h"
#include "apps/pro/widgets/duruvav/DuruvavContent.h"
#include "apps/pro/widgets/duruvav/DuruvavIconButton.h"
#include "platform/ui/Navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace brisq::app {

namespace {
const st::PeriodListStyle &s = st::periodList;
}

shared::PeriodBoundsText periodBoundsOf(const shared::DateTimeRange &range)
{
    const QPair<QString, QString> bounds = periodBoundsUtc(range);
    // The pair from periodBoundsUtc is copied field by field into the shared struct.
    return {bounds.first, bounds.second};
}

QWidget *listPageBar(QWidget *page, const QString &title, std::function<void()> refresh)
{
    auto *bar = new QWidget(page);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(s.barMargins);
    auto *back = new DuruvavIconButton(KitIcon::ArrowBack, QString(), bar);
    back->setObjectName(QStringLiteral("listPageBack"));
    QObject::connect(back, &QAbstractButton::clicked, page, [page] {
        // When the page has no navigator, the click does nothing.
        if (ui::Navigator *navigator = ui::Navigator::of(page))
            navigator->pop();
    });
    QLabel *label = cardText(title, st::font::sectionTitle, &AppThemeColors::textPrimary, bar);
    label->setObjectName(QStringLiteral("listPageTitle"));
    label->setAlignment(Qt::AlignCenter);
    row->addWidget(back);
    row->addWidget(label, 1);
    // As wide as the back button, so the title stays centred.
    if (refresh) {
        auto *refreshButton = new RefreshButton(std::move(refresh), bar);
        refreshButton->setFixedWidth(back->sizeHint().width());
        row->addWidget(refreshButton);
    } else {
        row->addSpacing(back->sizeHint().width());
    }
    return bar;
}

ListBody::ListBody(std::function<void()> onRetry, QWidget *parent)
    : QWidget(parent)
    , m_pages(new QStackedWidget(this))
    , m_loader(new AppLoader(m_pages))
    , m_error(new LoadErrorView(std::move(onRetry), false, m_pages))
    , m_empty(cardText(QString(), st::font::body, &AppThemeColors::textSecondary, m_pages))
    , m_linesPage(new QWidget)
    , m_lines(new QVBoxLayout(m_linesPage))
{
    m_empty->setObjectName(QStringLiteral("listEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setMinimumHeight(s.emptyHeight);
    m_lines->setContentsMargins(s.padding);
    m_lines->setSpacing(0);
    QScrollArea *scroller = sheetScrollArea(m_pages);
    scroller->setWidget(new DuruvavContent(m_linesPage));
    // The order of the pages matters: showLines() selects index 3, which is the scroller.
    m_pages->addWidget(m_loader);
    m_pages->addWidget(m_error);
    m_pages->addWidget(m_empty);
    m_pages->addWidget(scroller);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
}

void ListBody::showLoading()
{
    m_pages->setCurrentWidget(m_loader);
}

void ListBody::showError()
{
    m_pages->setCurrentWidget(m_error);
}

void ListBody::showEmpty(const QString &text)
{
    m_empty->setText(text);
    m_pages->setCurrentWidget(m_empty);
}

QVBoxLayout *ListBody::clearLines()
{
    // This also removes the stretch that the last showLines() added, so stretches do not pile up.
    emptyLayout(m_lines);
    return m_lines;
}

void ListBody::showLines()
{
    // The stretch keeps short lists at the top of the scroller.
    m_lines->addStretch();
    m_pages->setCurrentIndex(3);
}

bool ListBody::showsLoading() const
{
    return m_pages->currentWidget() == m_loader;
}

bool ListBody::showsError() const
{
    return m_pages->currentWidget() == m_error;
}

bool ListBody::showsRows() const
{
    // True on the empty page as well as on the lines.
    return !showsLoading() && !showsError();
}

bool ListBody::showsEmpty() const
{
    return m_pages->currentWidget() == m_empty;
}

QString ListBody::emptyText() const
{
    return m_empty->text();
}

ListLine::ListLine(QWidget *content, QWidget *trailing, QWidget *parent)
    : KitButton(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(s.linePadding.left(), s.linePadding.top(),
                            s.linePadding.right() + s.chevron + s.iconGap, s.linePadding.bottom());
    row->setSpacing(s.iconGap);
    row->addWidget(content, 1);
    if (trailing)
        row->addWidget(trailing, 0, Qt::AlignVCenter);
}

QSize ListLine::minimumSizeHint() const
{
    // The minimum size is taken from the layout alone.
    return layout()->minimumSize();
}

void ListLine::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppThemeColors &colors = AppThemeColors::of(this);
    // The surface variant fills the line while it is hovered or pressed.
    if (isHovered() || isDown())
        p.fillRect(rect(), colors.surfaceVariant);
    paintKitIcon(p, KitIcon::ChevronRight,
                 QRectF(width() - s.linePadding.right() - s.chevron, (height() - s.chevron) / 2.0,
                        s.chevron, s.chevron),
                 colors.textSecondary);
    // A divider s.hairline high runs along the bottom edge.
    p.fillRect(QRect(0, height() - s.hairline, width(), s.hairline), colors.divider);
}

} // namespace brisq::app
