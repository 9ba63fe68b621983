#include "apps/pro/screens/notifications/NotificationsScreen.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/duruvav/DuruvavIconButton.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Navigator.h"
#include "shared_lib/theme/AppFonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace brisq::app {

NotificationsScreen::NotificationsScreen(QWidget *parent)
    : QWidget(parent)
    , m_title(new QLabel(this))
{
    setObjectName(QStringLiteral("NotificationsScreen"));
    auto *back = new DuruvavIconButton(KitIcon::ArrowBack, QString(), this);
    back->setObjectName(QStringLiteral("notificationsBackButton"));
    // In the workspace's side panel the back action closes the panel; as a page it goes back.
    connect(back, &QAbstractButton::clicked, this, [this] {
        if (ui::Layer *panel = ui::Layer::of(this))
            panel->finish();
        else if (ui::Navigator *navigator = ui::Navigator::of(this))
            navigator->maybePop();
    });
    m_title->setObjectName(QStringLiteral("notificationsTitle"));

    auto *header = new QHBoxLayout;
    header->setSpacing(st::notifications.headerSpacing);
    header->addWidget(back);
    header->addWidget(m_title, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(st::notifications.padding);
    layout->addLayout(header);
    layout->addStretch();
    AppLocalizationsX::onLanguageChanged(this, [this, back] {
        render();
        const QString label = pickText(QStringLiteral("Retour"), QStringLiteral("Atrás"));
        back->setToolTip(label);
        back->setAccessibleName(label);
    });
}

void NotificationsScreen::render()
{
    m_title->setText(pickText(QStringLiteral("Notifications"), QStringLiteral("Notificaciones")));
    m_title->setFont(st::font::sectionTitle.font());
}

void NotificationsScreen::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), AppThemeColors::of(this).surface);
}

} // namespace brisq::app
