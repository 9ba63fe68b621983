#include "apps/pro/widgets/common/SheetScrollArea.h"

#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QScrollArea>

namespace brisq::app {

QScrollArea *sheetScrollArea(QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A layout asked for the area's height at a width would otherwise add its content's up.
    scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    // The rule names the viewport: a rule without a selector would reach every widget of the
    // form, so each label would paint the surface over the tinted box it lies in.
    QWidget *viewport = scroll->viewport();
    viewport->setObjectName(QStringLiteral("sheetScrollViewport"));
    kit::onThemeChanged(scroll, [scroll, viewport] {
        viewport->setStyleSheet(QStringLiteral("#sheetScrollViewport { background: %1; }")
                                    .arg(AppThemeColors::of(scroll).surface.name()));
    });
    return scroll;
}

} // namespace brisq::app
