#include "apps/pro/widgets/common/BackTitleBar.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavIconButton.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "platform/ui/Navigator.h"

#include <QHBoxLayout>
#include <QLabel>

namespace brisq::app {

QHBoxLayout *backTitleBar(QWidget *page, std::function<QString()> title,
                          const QMargins &margins, const QString &backName)
{
    auto *back = new DuruvavIconButton(KitIcon::ArrowBack, QString(), page);
    back->setObjectName(backName);
    QObject::connect(back, &QAbstractButton::clicked, page, [page] {
        if (ui::Navigator *navigator = ui::Navigator::of(page))
            navigator->pop();
    });
    auto *label = new QLabel(page);
    label->setFont(st::font::appBarTitle.font());
    label->setAlignment(Qt::AlignCenter);
    setThemedTextColor(label, &AppThemeColors::textPrimary);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(margins);
    bar->addWidget(back);
    bar->addWidget(label, 1);
    bar->addSpacing(back->sizeHint().width());
    AppLocalizationsX::onLanguageChanged(page, [back, label, title = std::move(title)] {
        const QString text = common::titleBarBackLabel();
        back->setToolTip(text);
        back->setAccessibleName(text);
        label->setText(title());
    });
    return bar;
}

} // namespace brisq::app
