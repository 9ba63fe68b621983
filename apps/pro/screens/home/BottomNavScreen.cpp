#include "apps/pro/screens/home/BottomNavScreen.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/providers/ThemeProvider.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/common/ConfirmAndSignOut.h"
#include "apps/pro/widgets/duruvav/DuruvavGhostButton.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "shared_lib/auth/AuthProvider.h"
#include "shared_lib/backend/SupabaseConfig.h"
#include "shared_lib/theme/AppFonts.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace brisq::app {

namespace {

// The account's name from its metadata, else its address; empty without a signed-in user.
QString signedInName()
{
    if (!SupabaseConfig::isInitialized())
        return {};
    return shared::AuthProvider::instance().signedInName();
}

} // namespace

BottomNavScreen::BottomNavScreen(QWidget *parent)
    : QWidget(parent)
    , m_caption(new QLabel(this))
    , m_name(new QLabel(this))
{
    setObjectName(QStringLiteral("BottomNavScreen"));
    m_caption->setObjectName(QStringLiteral("homeCaption"));
    m_name->setObjectName(QStringLiteral("homeUserName"));
    m_name->setTextFormat(Qt::PlainText);
    m_name->setText(signedInName());
    for (QLabel *label : {m_caption, m_name})
        label->setAlignment(Qt::AlignCenter);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(st::home.padding);
    layout->setSpacing(0);
    layout->addStretch();
    layout->addWidget(m_caption);
    layout->addSpacing(st::home.captionGap);
    layout->addWidget(m_name);
    layout->addSpacing(st::home.nameGap);
    AppLocalizationsX::onLanguageChanged(this, [this] { render(); });
    if (ThemeProvider *theme = ThemeProvider::instance())
        connect(theme, &ThemeProvider::changed, this, [this] { render(); });
    layout->addWidget(m_signOut, 0, Qt::AlignHCenter);
    layout->addStretch();
}

void BottomNavScreen::render()
{
    const AppThemeColors &colors = AppThemeColors::of(this);
    m_caption->setText(kit::labelText(
        pickText(QStringLiteral("Connecté en tant que"), QStringLiteral("Sesión iniciada como"))));
    m_caption->setFont(st::font::labelLarge.font());
    m_caption->setStyleSheet(QStringLiteral("color: %1;").arg(colors.textSecondary.name()));
    m_name->setFont(st::font::pageTitle.font());
    m_name->setStyleSheet(QStringLiteral("color: %1;").arg(colors.textPrimary.name()));
    const QString label =
        pickText(QStringLiteral("Se déconnecter"), QStringLiteral("Cerrar sesión"));
    if (!m_signOut) {
        m_signOut = new DuruvavGhostButton(KitIcon::SignOut, label, this);
        m_signOut->setObjectName(QStringLiteral("homeSignOutButton"));
        connect(m_signOut, &QAbstractButton::clicked, this, [this] { confirmAndSignOut(this); });
    } else {
        m_signOut->setText(label);
        m_signOut->updateGeometry();
    }
}

void BottomNavScreen::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), AppThemeColors::of(this).surface);
}

} // namespace brisq::app
