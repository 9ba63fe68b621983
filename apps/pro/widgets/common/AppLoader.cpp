#include "apps/pro/widgets/common/AppLoader.h"

#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "shared_lib/widgets/SunLoader.h"

#include <QVBoxLayout>

namespace brisq::app {

AppLoader::AppLoader(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *sun = new shared::SunLoader(AppThemeColors::of(this).gold, 48, this);
    layout->addWidget(sun, 0, Qt::AlignCenter);
    kit::onThemeChanged(this, [this, sun]() { sun->setColor(AppThemeColors::of(this).gold); });
}

} // namespace brisq::app
