#include "apps/pro/widgets/common/LoadStates.h"

#include "apps/pro/widgets/common/AppLoader.h"
#include "apps/pro/widgets/common/LoadErrorView.h"

namespace brisq::app {

LoadStates::LoadStates(std::function<void()> onRetry, bool compactError, QWidget *parent)
    : QStackedWidget(parent)
    , m_loader(new AppLoader(this))
    , m_error(new LoadErrorView(std::move(onRetry), compactError, this))
{
    addWidget(m_loader);
    addWidget(m_error);
    setCurrentWidget(m_loader);
}

void LoadStates::setEmptyPage(QWidget *page)
{
    Q_ASSERT(!m_empty);
    m_empty = page;
    addWidget(page);
}

void LoadStates::setContent(QWidget *page)
{
    if (m_content == page)
        return;
    if (m_content) {
        removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = page;
    if (page)
        addWidget(page);
}

void LoadStates::showLoading()
{
    setCurrentWidget(m_loader);
}

void LoadStates::showError()
{
    setCurrentWidget(m_error);
}

void LoadStates::showEmpty()
{
    Q_ASSERT(m_empty);
    setCurrentWidget(m_empty);
}

void LoadStates::showContent()
{
    Q_ASSERT(m_content);
    setCurrentWidget(m_content);
}

bool LoadStates::showsLoading() const
{
    return currentWidget() == m_loader;
}

bool LoadStates::showsError() const
{
    return currentWidget() == m_error;
}

bool LoadStates::showsEmpty() const
{
    return m_empty && currentWidget() == m_empty;
}

bool LoadStates::showsContent() const
{
    return m_content && currentWidget() == m_content;
}

} // namespace brisq::app
