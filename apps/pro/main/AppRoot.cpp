#include "apps/pro/main/AppRoot.h"

#include "apps/pro/main/AppRoutes.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/OverlayHost.h"
#include "platform/ui/TapToUnfocus.h"

#include <QVBoxLayout>

namespace brisq::app {

AppRoot::AppRoot(QWidget *parent)
    : AppRoot(routes::kSplash, {}, parent)
{
}

AppRoot::AppRoot(const QString &initialRoute, const QVariant &argument, QWidget *parent)
    : QWidget(parent)
    , m_navigator(new ui::Navigator(this))
{
    setObjectName(QStringLiteral("AppRoot"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navigator);
    ui::OverlayHost::install(this);
    ui::TapToUnfocus::install();
    registerAppRoutes(*m_navigator);
    m_navigator->push(initialRoute, argument);
}

} // namespace brisq::app
