/*
 * Runs the Profile section as one widget that swaps its whole page. render picks the load-error
 * page, the desktop page or the narrow tab, and it runs again on a language change and whenever
 * show or resize flips the desktop layout test. loadProfileData fills m_summary through the
 * injected loader and renders again. The action methods are what the built entries call, mostly
 * navigations or fire-and-forget coroutines. The services section is created once and moved
 * between pages by keepSection, while m_horizonRow, m_darkRow and m_table point only into the
 * current page.
 */
#include "apps/pro/screens/profile/ProfileScreen.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/profile/ProfileTexts.h"
#include "apps/pro/navigation/Navigation.h"
#include "apps/pro/screens/profile/AccountDeletion.h"
#include "apps/pro/screens/profile/BookingHorizonSheet.h"
#include "apps/pro/screens/profile/ChangePasswordDialog.h"
#include "apps/pro/screens/profile/DesktopServicesTable.h"
#include "apps/pro/screens/profile/GalleryManagerSheet.h"
#include "apps/pro/screens/profile/ProfileTabTexts.h"
#include "apps/pro/screens/profile/SettingRow.h"
#include "apps/pro/utils/SalonZone.h"
#include "apps/pro/widgets/common/ConfirmAndSignOut.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/duruvav/DuruvavLayout.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/plugins/Plugins.h"
#include "platform/plugins/ShareSheet.h"
#include "platform/plugins/UrlLauncher.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/auth/AuthProvider.h"
#include "shared_lib/config/SiteConfig.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QUrl>
#include <QVBoxLayout>

namespace brisq::app::profile {

namespace {

// The length, in days, of the review window that openReviews hands to the reviews summary.
constexpr int kReviewDays = 365;

// The default loader, used when Sources gives no summary loader.
QCoro::Task<std::optional<shared::ProfileSummary>> readSummary()
{
    co_return co_await shared::readProfileSummary();
}

} // namespace

// The first render happens with an empty summary, so nobody is the owner and no owner entries
// appear until the read arrives. The load task is started, not awaited. keepSection parents and
// hides the services block before any page exists.
ProfileScreen::ProfileScreen(Sources sources, QWidget *parent)
    : QWidget(parent)
    , m_loader(sources.summary ? std::move(sources.summary) : SummaryLoader(&readSummary))
    , m_section(navigation::embed(blocks::Services{std::move(sources.services)}))
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("ProfileScreen"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    keepSection();
    AppLocalizationsX::onLanguageChanged(this, [this] { render(); });
    render();
    [[maybe_unused]] QCoro::Task<void> loading = loadProfileData();
}

// Entries on the previous page, which is hidden while its deletion is deferred, fail isVisibleTo,
// so only the current page's entries are listed.
QStringList ProfileScreen::entryNames() const
{
    QStringList names;
    for (const QWidget *child : findChildren<QWidget *>()) {
        if (child->objectName().startsWith(QLatin1String("profileEntry_")) && m_page &&
            child->isVisibleTo(m_page))
            names.append(child->objectName());
    }
    return names;
}

// The QPointer is checked after the await because the screen can be destroyed while the read is
// pending.
QCoro::Task<void> ProfileScreen::loadProfileData()
{
    QPointer<ProfileScreen> self(this);
    const backend::Outcome<std::optional<shared::ProfileSummary>> read =
        co_await backend::outcomeOf(m_loader());
    if (!self)
        co_return;
    if (!read.ok()) {
        logError(QStringLiteral("Erreur chargement profil"), read.error());
        // A page once shown keeps what it showed; before that, the error and its retry.
        if (!m_loaded && !m_loadFailed) {
            m_loadFailed = true;
            render();
        }
        co_return;
    }
    // A successful read without a summary leaves the screen exactly as it was, with no render and
    // no signal.
    if (!read.value())
        co_return;
    m_summary = *read.value();
    m_loaded = true;
    m_loadFailed = false;
    render();
    Q_EMIT summaryChanged();
}

void ProfileScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Rebuilds only when the layout class changes, for example when a window is widened past the
    // desktop test. Other size changes keep the current page.
    if (DuruvavLayout::isDesktopOf(this) != m_desktop)
        render();
}

void ProfileScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (DuruvavLayout::isDesktopOf(this) != m_desktop)
        render();
}

// This has to run before the old page is handed to deleteLater. Otherwise the section, still
// parented to that page, would be deleted with it.
void ProfileScreen::keepSection()
{
    // The services section outlives the layouts: out of the page about to go.
    if (!m_section)
        return;
    m_section->hide();
    m_section->setParent(this);
}

// The row pointers are cleared by hand because the old page is deleted later, so its QPointers
// would otherwise still point at the old rows. A failed first load takes precedence over both
// layouts.
void ProfileScreen::render()
{
    m_desktop = DuruvavLayout::isDesktopOf(this);
    keepSection();
    if (m_page) {
        m_column->removeWidget(m_page);
        m_page->hide();
        m_page->deleteLater();
    }
    m_table = nullptr;
    m_horizonRow = nullptr;
    m_darkRow = nullptr;
    m_page = m_loadFailed ? buildLoadError() : m_desktop ? buildDesktopPage() : buildTab();
    m_column->addWidget(m_page);
    m_page->show();
}

// The stretches above and below keep the error view vertically centred. Its retry simply starts
// loadProfileData again.
QWidget *ProfileScreen::buildLoadError()
{
    auto *page = new QWidget(this);
    auto *column = new QVBoxLayout(page);
    column->addStretch(1);
    auto *error =
        new LoadErrorView([this] { [[maybe_unused]] QCoro::Task<void> again = loadProfileData(); },
                          false, page);
    error->setObjectName(QStringLiteral("profileLoadError"));
    column->addWidget(error);
    column->addStretch(1);
    return page;
}

// The "profileEntry_" prefix is what entryNames filters on. The action is moved into the click
// handler, which lives as long as the row.
SettingRow *ProfileScreen::entry(const QString &name, const Glyph &icon, const QString &title,
                                 const QString &subtitle, std::function<void()> action,
                                 QWidget *parent)
{
    auto *row = new SettingRow(icon, title, subtitle, parent);
    row->setObjectName(QStringLiteral("profileEntry_") + name);
    connect(row, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
    return row;
}

void ProfileScreen::openEditor()
{
    [[maybe_unused]] QCoro::Task<void> editing = editThenReload();
}

// The await returns once the editor is popped, and the screen may be gone by then, hence the
// guard.
QCoro::Task<void> ProfileScreen::editThenReload()
{
    QPointer<ProfileScreen> self(this);
    const to::EditProfile editor;
    co_await navigation::open(this, editor);
    // Read again once the editor is popped: the name and photos may have changed.
    if (self)
        co_await loadProfileData();
}

// Does nothing when no user is signed in, and logs when no share plug-in is registered. For
// example, the user id "abc" produces the site URL followed by "/pro/abc".
QCoro::Task<void> ProfileScreen::shareMyPage()
{
    const QString userId = shared::AuthProvider::instance().currentUserId();
    if (userId.isEmpty())
        co_return;
    platform::ShareSheet *sheet = platform::Plugins::get<platform::ShareSheet>();
    if (!sheet) {
        logError(QStringLiteral("Erreur partage de la page"), QStringLiteral("no share plug-in"));
        co_return;
    }
    // Always the signed-in user's own page, also for a staff member.
    platform::ShareRequest request;
    request.text = shared::siteUrl() + QStringLiteral("/pro/") + userId;
    co_await sheet->share(request);
}

// The window is the past kReviewDays days up to now, both in the salon's zone through salonNow.
void ProfileScreen::openReviews()
{
    const QDateTime now = salonNow();
    const shared::DateTimeRange lastYear{now.addDays(-kReviewDays), now};
    navigation::show(this, to::ReviewsSummary{lastYear, {}});
}

// The checks short-circuit in order: a valid URL, then a launcher, then one that can launch it,
// then a launch that succeeds. The first one that fails leads to the clipboard fallback.
void ProfileScreen::openLegal(const QString &link)
{
    const QUrl url(link);
    platform::UrlLauncher *launcher = platform::Plugins::get<platform::UrlLauncher>();
    if (url.isValid() && launcher && launcher->canLaunch(url) && launcher->launch(url))
        return;
    // No browser took it: the link goes to the clipboard and the person is told where it is.
    logError(QStringLiteral("ProfileScreen.openLegal"),
             QStringLiteral("no browser opened ") + link);
    QGuiApplication::clipboard()->setText(link);
    ui::Presenter(this).showSnackBar(profile::browserDidNotOpenText(), ui::SnackTone::Warning);
}

void ProfileScreen::signOut()
{
    [[maybe_unused]] QCoro::Task<void> leaving = confirmAndSignOut(this);
}

QCoro::Task<void> ProfileScreen::changePassword()
{
    co_await ChangePasswordDialog::run(this);
}

QCoro::Task<void> ProfileScreen::deleteAccount()
{
    co_await profile::deleteAccount(this);
}

// A dismissed sheet gives nullopt and changes nothing. A saved value updates the horizon row's
// subtitle in place rather than re-rendering, and m_horizonRow is null on pages without that row.
QCoro::Task<void> ProfileScreen::showBookingHorizonSheet()
{
    QPointer<ProfileScreen> self(this);
    const std::optional<BookingHorizonSheet::Horizon> saved =
        co_await BookingHorizonSheet::open(this, m_summary.bookingHorizon);
    if (!self || !saved)
        co_return;
    m_summary.bookingHorizon = *saved;
    if (m_horizonRow)
        m_horizonRow->setSubtitle(bookingHorizonText(m_summary.bookingHorizon));
    Q_EMIT summaryChanged();
}

void ProfileScreen::openOpeningHours()
{
    navigation::show(this, to::OpeningHours{});
}

void ProfileScreen::openUnavailability()
{
    navigation::show(this, to::Unavailability{});
}

void ProfileScreen::openStaff()
{
    navigation::show(this, to::Staff{});
}

void ProfileScreen::openDeposits()
{
    navigation::show(this, to::PendingPrepayments{});
}

void ProfileScreen::openLoyalty()
{
    navigation::show(this, to::LoyaltyDashboard{});
}

// Non-owners get nothing, even if this is called directly.
QCoro::Task<void> ProfileScreen::openGallery()
{
    if (!isOwner())
        co_return;
    co_await GalleryManagerSheet::show(this);
}

} // namespace brisq::app::profile
