#include "apps/pro/widgets/common/ListPageBar.h"

#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/TodayStyles.h"
#include "apps/pro/widgets/common/CardText.h"
#include "apps/pro/widgets/common/RefreshButton.h"
#include "apps/pro/widgets/duruvav/DuruvavIconButton.h"
#include "platform/ui/Navigator.h"

#include <QHBoxLayout>
#include <QLabel>

namespace brisq::app {

QWidget *listPageBar(QWidget *page, const QString &title, std::function<void()> refresh)
{
    auto *bar = new QWidget(page);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(st::periodList.barMargins);
    auto *back = new DuruvavIconButton(KitIcon::ArrowBack, QString(), bar);
    back->setObjectName(QStringLiteral("listPageBack"));
    QObject::connect(back, &QAbstractButton::clicked, page, [page] {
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

} // namespace brisq::app
