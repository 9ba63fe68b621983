/*
 * Builds the profile page as a scrollable, width-capped column. It holds a title, a button that
 * opens the public profile editor, two entries that go through `NavigationGuard::checkOwnerAccess`
 * (staff and pending prepayments), and the services section. The section is either the one passed
 * in or a new one, and it is reparented into the page content. Each click starts a coroutine whose
 * task is kept only in a local variable.
 */
#include "apps/pro/screens/services/ProfileServicesPage.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/widgets/common/SheetScrollArea.h"
#include "apps/pro/screens/deposits/PendingPrepaymentsScreen.h"
#include "apps/pro/screens/services/FormParts.h"
#include "apps/pro/screens/profile/EditProfileScreen.h"
#include "apps/pro/screens/services/ServicesSection.h"
#include "apps/pro/screens/staff/StaffScreen.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/tour/OnboardingAnchors.h"
#include "apps/pro/widgets/common/NavigationGuard.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "platform/ui/Navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brisq::app::services {

ProfileServicesPage::ProfileServicesPage(ServicesSection *section, QWidget *parent)
    : QWidget(parent)
    , m_section(section ? section : new ServicesSection)
{
    setObjectName(QStringLiteral("profileServicesPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The outer layout has no margins, so the scroll area fills the page; the padding is applied
    // inside the content instead.
    QScrollArea *scroll = sheetScrollArea(this);
    auto *content = new QWidget;
    // The holder sits in this horizontal layout, which carries the page padding; the holder's
    // maximum width caps the column.
    auto *centred = new QHBoxLayout(content);
    centred->setContentsMargins(st::services.pagePadding);
    auto *column = new QVBoxLayout;
    column->setSpacing(st::services.sectionGap);
    // `pickText` receives the French and Spanish wording of the same text.
    QLabel *title = themedLabel(pickText(QStringLiteral("Profil"), QStringLiteral("Perfil")),
                                st::font::pageTitle, &AppThemeColors::ink, content);
    column->addWidget(title);
    auto *publicPage = new DuruvavButton(
        st::ghostButton, KitIcon::Edit,
        pickText(QStringLiteral("Ma page publique"), QStringLiteral("Mi página pública")), content);
    publicPage->setObjectName(QStringLiteral("profileOpenEditor"));
    connect(publicPage, &QAbstractButton::clicked, this, &ProfileServicesPage::openEditor);
    // `AlignLeft` keeps the button at its own width instead of stretching it across the column.
    column->addWidget(publicPage, 0, Qt::AlignLeft);
    // The salon's team: the guard pushes the staff screen for the owner only.
    auto *team = new DuruvavButton(st::ghostButton, KitIcon::Team,
                                   pickText(QStringLiteral("Gérer mes employés"),
                                            QStringLiteral("Gestionar mis empleados")),
                                   content);
    team->setObjectName(QStringLiteral("profileTeamEntry"));
    connect(team, &QAbstractButton::clicked, this, [this] {
        // The screen is built inside the lambda, so nothing is constructed unless the guard calls
        // the factory.
        [[maybe_unused]] QCoro::Task<void> opening = NavigationGuard::checkOwnerAccess(
            this, [] { return new staff::StaffScreen; });
    });
    column->addWidget(team, 0, Qt::AlignLeft);
    // The salon's open deposits, for the owner only as the team.
    auto *depositsEntry = new DuruvavButton(
        st::ghostButton, KitIcon::Receipt,
        pickText(QStringLiteral("Acomptes"), QStringLiteral("Depósitos")), content);
    depositsEntry->setObjectName(QStringLiteral("profileDepositsEntry"));
    // The tooltip describes what waits behind the entry: proofs to check and pending payments.
    depositsEntry->setToolTip(pickText(QStringLiteral("Justificatifs à vérifier et paiements en attente"),
                                  QStringLiteral("Comprobantes por revisar y pagos en espera")));
    connect(depositsEntry, &QAbstractButton::clicked, this, [this] {
        [[maybe_unused]] QCoro::Task<void> opening = NavigationGuard::checkOwnerAccess(
            this, [] { return new deposits::PendingPrepaymentsScreen; });
    });
    column->addWidget(depositsEntry, 0, Qt::AlignLeft);
    // Reparents the section into the content widget, even when the caller created it with another
    // parent.
    m_section->setParent(content);
    column->addWidget(m_section);
    // Registers the section as the `ProfileServices` onboarding anchor.
    OnboardingAnchors::attach(OnboardingAnchor::ProfileServices, m_section);
    // The stretch keeps the entries at the top when the content is shorter than the viewport.
    column->addStretch(1);
    // The holder widget carries the column layout because a maximum width can only be set on a
    // widget, not on a layout.
    auto *holder = new QWidget(content);
    holder->setLayout(column);
    holder->setMaximumWidth(st::services.pageMaxWidth);
    centred->addWidget(holder);
    // The content is put into the scroll area only after it is fully built.
    scroll->setWidget(content);
    outer->addWidget(scroll);
}

void ProfileServicesPage::openEditor()
{
    // With no navigator above the page, opening the editor does nothing.
    ui::Navigator *navigator = ui::Navigator::of(this);
    if (!navigator)
        return;
    // The editor writes only the profile's own columns, so the services shown stay current.
    [[maybe_unused]] QCoro::Task<QVariant> shown =
        navigator->pushPage(new profile::EditProfileScreen);
}

} // namespace brisq::app::services
