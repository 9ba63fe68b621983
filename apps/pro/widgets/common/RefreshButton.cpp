#include "apps/pro/widgets/common/RefreshButton.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/widgets/WidgetTexts.h"

#include <QKeySequence>

namespace brisq::app {

RefreshButton::RefreshButton(std::function<void()> refresh, QWidget *parent)
    : DuruvavIconButton(KitIcon::Refresh, QString(), parent)
{
    setObjectName(QStringLiteral("screenRefresh"));
    connect(this, &QAbstractButton::clicked, this, [refresh = std::move(refresh)] { refresh(); });
    AppLocalizationsX::onLanguageChanged(this, [this] {
        const QString label = widgettext::refreshLabel();
        setAccessibleName(label);
        setToolTip(label + QStringLiteral(" (") +
                   QKeySequence(Qt::Key_F5).toString(QKeySequence::NativeText) +
                   QLatin1Char(')'));
    });
}

RefreshButton *RefreshButton::shownIn(const QWidget *scope)
{
    if (!scope)
        return nullptr;
    for (RefreshButton *button : scope->findChildren<RefreshButton *>()) {
        if (button->isVisible() && button->isEnabled())
            return button;
    }
    return nullptr;
}

} // namespace brisq::app
