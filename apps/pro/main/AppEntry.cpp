#include "apps/pro/main/AppEntry.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace brisq::app {

void appMain(QWidget *content, platform::PluginRegistry &registry)
{
    Q_UNUSED(registry);
    auto *layout = new QVBoxLayout(content);
    auto *placeholder = new QLabel(QStringLiteral("Brisqueval Pro"), content);
    placeholder->setObjectName(QStringLiteral("placeholderPage"));
    placeholder->setAlignment(Qt::AlignCenter);
    layout->addWidget(placeholder);
}

} // namespace brisq::app
