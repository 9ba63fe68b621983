#include "apps/pro/widgets/common/ListBody.h"

#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/TodayStyles.h"
#include "apps/pro/widgets/common/CardText.h"
#include "apps/pro/widgets/common/LayoutClearing.h"
#include "apps/pro/widgets/common/LoadStates.h"
#include "apps/pro/widgets/common/SheetScrollArea.h"
#include "apps/pro/widgets/duruvav/DuruvavContent.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brisq::app {

ListBody::ListBody(std::function<void()> onRetry, QWidget *parent)
    : QWidget(parent)
    , m_states(new LoadStates(std::move(onRetry), false, this))
    , m_empty(cardText(QString(), st::font::body, &AppThemeColors::textSecondary, m_states))
    , m_linesPage(new QWidget)
    , m_lines(new QVBoxLayout(m_linesPage))
{
    m_empty->setObjectName(QStringLiteral("listEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setMinimumHeight(st::periodList.emptyHeight);
    m_lines->setContentsMargins(st::periodList.padding);
    m_lines->setSpacing(0);
    QScrollArea *scroller = sheetScrollArea(m_states);
    scroller->setWidget(new DuruvavContent(m_linesPage));
    m_states->setEmptyPage(m_empty);
    m_states->setContent(scroller);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_states);
}

void ListBody::showLoading()
{
    m_states->showLoading();
}

void ListBody::showError()
{
    m_states->showError();
}

void ListBody::showEmpty(const QString &text)
{
    m_empty->setText(text);
    m_states->showEmpty();
}

QVBoxLayout *ListBody::clearLines()
{
    clearLayout(m_lines);
    return m_lines;
}

void ListBody::showLines()
{
    m_lines->addStretch();
    m_states->showContent();
}

bool ListBody::showsLoading() const
{
    return m_states->showsLoading();
}

bool ListBody::showsError() const
{
    return m_states->showsError();
}

bool ListBody::showsRows() const
{
    return !showsLoading() && !showsError();
}

bool ListBody::showsEmpty() const
{
    return m_states->showsEmpty();
}

QString ListBody::emptyText() const
{
    return m_empty->text();
}

} // namespace brisq::app
