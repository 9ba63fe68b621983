/*
 * Builds the header row of a statistics screen: a back button that pops the page's navigator, a
 * centred title, and on the right either a trailing widget or a spacing as wide as the back
 * button.
 */
#include "apps/pro/screens/stats/StatsTitleBar.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/theme/ChartStyles.h"
#include "apps/pro/widgets/duruvav/DuruvavIconButton.h"
#include "platform/ui/Navigator.h"

#include <QHBoxLayout>
#include <QLabel>

namespace brisq::app::statsui {

QHBoxLayout *titleBar(QWidget *page, QLabel *title, QWidget *trailing)
{
    auto *back = new DuruvavIconButton(KitIcon::ArrowBack, QString(), page);
    back->setObjectName(QStringLiteral("statsDetailBack"));
    QObject::connect(back, &QAbstractButton::clicked, page, [page] {
        // When the page has no navigator, the click does nothing.
        if (ui::Navigator *navigator = ui::Navigator::of(page))
            navigator->pop();
    });
    title->setObjectName(QStringLiteral("statsDetailTitle"));
    title->setAlignment(Qt::AlignCenter);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(st::statsDetail.barMargins);
    bar->addWidget(back);
    bar->addWidget(title, 1);
    if (trailing) {
        trailing->setFixedWidth(back->sizeHint().width()); // the title stays centred
        bar->addWidget(trailing);
    } else {
        bar->addSpacing(back->sizeHint().width());
    }
    // The tooltip and accessible name take the localized back label, and take it again whenever
    // the language changes.
    AppLocalizationsX::onLanguageChanged(back, [back] {
        const QString label = common::titleBarBackLabel();
        back->setToolTip(label);
        back->setAccessibleName(label);
    });
    // The caller owns the returned layout and must install it.
    return bar;
}

} // namespace brisq::app::statsui
