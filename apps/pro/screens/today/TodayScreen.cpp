#include "apps/pro/screens/today/TodayScreen.h"

#include "apps/pro/l10n/AppLanguage.h"
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/today/TodayTexts.h"
#include "apps/pro/navigation/Navigation.h"
#include "apps/pro/screens/today/PeriodAppointmentsScreen.h"
#include "apps/pro/screens/today/TodayParts.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/TodayStyles.h"
#include "apps/pro/tour/OnboardingAnchors.h"
#include "apps/pro/utils/SalonZone.h"
#include "apps/pro/widgets/common/AppLoader.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/common/RefreshButton.h"
#include "apps/pro/widgets/common/SheetScrollArea.h"
#include "apps/pro/widgets/duruvav/DuruvavDesktopHeader.h"
#include "apps/pro/widgets/duruvav/DuruvavGlobalSearch.h"
#include "apps/pro/widgets/duruvav/DuruvavLayout.h"
#include "apps/pro/widgets/duruvav/DuruvavSplit.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/booking/AppointmentDetails.h"
#include "shared_lib/catalogue/ServiceLists.h"
#include "shared_lib/services/ProfessionalService.h"
#include "shared_lib/services/SalonSetupChanges.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/utils/Clock.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace brisq::app {

namespace {

const st::TodayStyle &s = st::today;

QString localeCode()
{
    return AppLanguage::instance()->locale().name().left(2);
}

// The salon's wall clock: the day's zone when known, else the machine's.
QDateTime wallClock(const QDateTime &now, const std::optional<QTimeZone> &zone)
{
    return zone ? now.toTimeZone(*zone) : now.toLocalTime();
}

// The reactivation count read into the view: a failure keeps the count shown and is said.
void takeReactivation(TodayView &view, const backend::Outcome<int> &count)
{
    view.reactivationFailed = !count.ok();
    if (count.ok())
        view.toReactivate = count.value();
    else
        logError(QStringLiteral("Aujourd'hui : erreur clients à relancer"), count.error());
}

// The range the deposit alert's list covers: every appointment from 2020 to a year ahead.
shared::DateTimeRange depositsRange(const QDateTime &now)
{
    return {QDateTime(QDate(2020, 1, 1), QTime(0, 0)), now.addDays(365)};
}

} // namespace

TodayScreen::TodayScreen(backend::SupabaseClient *client, QWidget *parent)
    : QWidget(parent)
    , m_client(client)
    , m_column(new QVBoxLayout(this))
    , m_state(new QStackedWidget(this))
    , m_loader(new AppLoader(m_state))
    , m_error(sheetScrollArea(m_state))
{
    setObjectName(QStringLiteral("TodayScreen"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_state->addWidget(m_loader);
    // In a scroll view, so a low window still shows the header above it.
    static_cast<QScrollArea *>(m_error)->setWidget(new LoadErrorView([this] { reload(); }));
    m_state->addWidget(m_error);
    m_column->addWidget(m_state, 1);
    rebuildHeader();
    connect(&shared::SalonSetupChanges::instance(), &shared::SalonSetupChanges::unavailabilityChanged,
            this, &TodayScreen::hoursChanged);
    AppLocalizationsX::onLanguageChanged(this, [this] {
        // The header's actions are made again in the new language.
        m_headerKnown = false;
        if (m_view)
            present(*m_view);
    });
}

void TodayScreen::reload()
{
    [[maybe_unused]] QCoro::Task<void> loading = load();
}

bool TodayScreen::showsError() const
{
    return m_state->currentWidget() == m_error;
}

QString TodayScreen::greetingText() const
{
    const QDateTime now = m_view ? m_view->now : salonNow();
    return todaytext::greeting(now.time(), m_view ? m_view->firstName : m_firstName);
}

QList<AlertBanner *> TodayScreen::banners() const
{
    return m_content ? m_content->findChildren<AlertBanner *>() : QList<AlertBanner *>();
}

QList<TodayAppointmentRow *> TodayScreen::rows() const
{
    return m_content ? m_content->findChildren<TodayAppointmentRow *>() : QList<TodayAppointmentRow *>();
}

void TodayScreen::setUnreadCount(int unread)
{
    m_unread = qMax(0, unread);
    if (m_header)
        m_header->setUnreadCount(m_unread);
}

QCoro::Task<std::optional<shared::RoleInfo>> TodayScreen::ensureRole()
{
    if (m_role)
        co_return m_role;
    QPointer<TodayScreen> self(this);
    const backend::Outcome<std::optional<shared::RoleInfo>> role =
        co_await backend::outcomeOf(shared::fetchRole(m_client));
    if (!self)
        co_return std::nullopt;
    if (!role.ok()) {
        logError(QStringLiteral("Aujourd'hui : erreur rôle"), role.error());
        co_return std::nullopt;
    }
    if (!role.value())
        co_return std::nullopt;
    const backend::Outcome<QString> name =
        co_await backend::outcomeOf(service().firstName(role.value()->userId));
    if (!self)
        co_return std::nullopt;
    if (!name.ok())
        logError(QStringLiteral("Aujourd'hui : erreur prénom"), name.error());
    // Concurrent loads may both have resolved it; the first answer stays.
    if (!m_role) {
        m_role = role.value();
        m_firstName = name.ok() ? name.value() : QString();
    }
    co_return m_role;
}

QCoro::Task<void> TodayScreen::load()
{
    QPointer<TodayScreen> self(this);
    const quint64 generation = ++m_generation;
    const quint64 hoursRead = ++m_hoursRead;
    m_loading = true;
    if (!m_view || m_failed)
        m_state->setCurrentWidget(m_loader);
    const std::optional<shared::RoleInfo> role = co_await ensureRole();
    if (!self || generation != m_generation)
        co_return;
    if (!role) {
        m_loading = false;
        m_failed = true;
        m_state->setCurrentWidget(m_error);
        co_return;
    }

    const shared::TodayService reads = service();
    const QDateTime now = nowUtc();
    // The loaders run together; each keeps the previous value when it fails.
    QCoro::Task<backend::Outcome<shared::TodayDay>> day =
        backend::outcomeOf(reads.day(*role, localeCode(), now));
    QCoro::Task<backend::Outcome<int>> deposits =
        backend::outcomeOf(reads.depositsToValidate(role->ownerId));
    QCoro::Task<backend::Outcome<int>> reactivate =
        backend::outcomeOf(reads.clientsToReactivate(role->ownerId));
    std::optional<QCoro::Task<backend::Outcome<bool>>> position;
    if (role->isOwner)
        position.emplace(backend::outcomeOf(reads.positionMissing(role->ownerId)));

    const backend::Outcome<shared::TodayDay> dayRead = co_await std::move(day);
    const backend::Outcome<int> depositsRead = co_await std::move(deposits);
    const backend::Outcome<int> reactivateRead = co_await std::move(reactivate);
    std::optional<backend::Outcome<bool>> positionRead;
    if (position)
        positionRead.emplace(co_await std::move(*position));
    if (!self || generation != m_generation)
        co_return;

    m_loading = false;
    if (!dayRead.ok()) {
        logError(QStringLiteral("Aujourd'hui : erreur chargement RDV"), dayRead.error());
        m_failed = true;
        m_state->setCurrentWidget(m_error);
        co_return;
    }
    TodayView view = m_view.value_or(TodayView{});
    view.role = *role;
    view.firstName = m_firstName;
    view.day = dayRead.value();
    view.now = wallClock(now, view.day.zone);
    takeReactivation(view, reactivateRead);
    if (depositsRead.ok())
        view.depositsToValidate = depositsRead.value();
    else
        logError(QStringLiteral("Aujourd'hui : erreur acomptes en attente"), depositsRead.error());
    if (positionRead && positionRead->ok())
        view.positionMissing = positionRead->value();
    else if (positionRead)
        logError(QStringLiteral("Aujourd'hui : erreur position manquante"), positionRead->error());
    if (!role->isOwner)
        view.positionMissing = false;
    m_failed = false;
    present(view);
    // The hours were changed (or read) after this load took its number: what it read may
    // predate the last save.
    if (hoursRead != m_hoursRead)
        shared::runDetached(rereadOpening());
}

void TodayScreen::present(const TodayView &view)
{
    m_view = view;
    m_started = true;
    m_role = view.role;
    m_firstName = view.firstName;
    rebuildHeader();
    rebuildContent();
    m_state->setCurrentWidget(m_content);
}

void TodayScreen::rebuildHeader()
{
    const bool known = m_view.has_value();
    const bool owner = known && m_view->role.isOwner;
    const QString ownerId = known ? m_view->role.ownerId : QString();
    const QDateTime now = known ? m_view->now : salonNow();
    if (m_header && m_headerKnown && m_headerOwner == ownerId && m_headerForOwner == owner) {
        m_header->setTitle(todaytext::dayHeading(now.date(), true), greetingText(), QString());
        return;
    }
    DuruvavDesktopHeader::Options options;
    options.eyebrow = todaytext::dayHeading(now.date(), true);
    options.title = greetingText();
    options.unreadCount = m_unread;
    options.onBell = [this] { openNotifications(); };
    // Every professional books from here, staff included: the sheet reads who books.
    options.primaryLabel = todaytext::newAppointment();
    options.onPrimary = [this] { [[maybe_unused]] QCoro::Task<void> shown = openNewAppointment(); };
    if (known) {
        DuruvavGlobalSearch::Options search;
        search.ownerId = ownerId;
        if (!owner)
            search.employeeId = m_view->role.userId;
        search.serviceCatalogues = shared::bookableCatalogues(m_view->role);
        search.onOpen = [this](const shared::GlobalSearchHit &hit) {
            [[maybe_unused]] QCoro::Task<void> opened = openSearchHit(hit);
        };
        search.width = s.searchWidth;
        m_search = new DuruvavGlobalSearch(search);
        options.actions = {m_search};
    } else {
        m_search = nullptr;
    }
    // The day shown stays until the new one arrives (load keeps a shown view).
    options.actions.append(new RefreshButton([this] { reload(); }));
    auto *header = new DuruvavDesktopHeader(options, this);
    header->setObjectName(QStringLiteral("todayHeader"));
    if (m_header) {
        m_column->replaceWidget(m_header, header);
        m_header->hide();
        m_header->deleteLater();
    } else {
        m_column->insertWidget(0, header);
    }
    m_header = header;
    if (header->bell())
        OnboardingAnchors::attach(OnboardingAnchor::TodayNotifBell, header->bell());
    m_headerOwner = ownerId;
    m_headerForOwner = owner;
    m_headerKnown = true;
}

QWidget *TodayScreen::alertColumn()
{
    auto *box = new QWidget;
    m_alerts = new QVBoxLayout(box);
    m_alerts->setContentsMargins(0, 0, 0, 0);
    m_alerts->setSpacing(s.bannerGap);
    const TodayView &v = *m_view;
    if (v.reactivationFailed) {
        auto *failed = new LoadErrorView(
            [this] { [[maybe_unused]] QCoro::Task<void> again = reloadReactivation(); }, true);
        failed->setObjectName(QStringLiteral("todayReactivateError"));
        m_alerts->addWidget(failed);
    }
    if (v.toReactivate > 0) {
        auto *banner = new AlertBanner(KitIcon::People, todaytext::reactivateTitle(v.toReactivate),
                                       todaytext::reactivateBody(), accentTone());
        banner->setObjectName(QStringLiteral("todayReactivateBanner"));
        connect(banner, &QAbstractButton::clicked, this, [this] {
            [[maybe_unused]] QCoro::Task<void> opened = openReactivation();
        });
        m_alerts->addWidget(banner);
    }
    if (v.positionMissing) {
        auto *banner = new AlertBanner(KitIcon::WarningFilled, todaytext::positionTitle(),
                                       todaytext::positionBody(), dangerTone());
        banner->setObjectName(QStringLiteral("todayPositionBanner"));
        connect(banner, &QAbstractButton::clicked, this, [this] {
            [[maybe_unused]] QCoro::Task<void> opened = openPosition();
        });
        m_alerts->addWidget(banner);
    }
    if (v.depositsToValidate > 0) {
        auto *banner = new AlertBanner(KitIcon::Receipt, todaytext::depositsTitle(v.depositsToValidate),
                                       todaytext::depositsBody(), warningTone());
        banner->setObjectName(QStringLiteral("todayDepositsBanner"));
        connect(banner, &QAbstractButton::clicked, this, [this] {
            [[maybe_unused]] QCoro::Task<void> opened = openDepositsToValidate();
        });
        m_alerts->addWidget(banner);
    }
    // Hidden only: showing a widget before it has a parent would open it as a window.
    if (m_alerts->count() == 0)
        box->hide();
    return box;
}

void TodayScreen::rebuildContent()
{
    const TodayView &v = *m_view;
    const bool nextLeft = v.day.next.has_value();
    const QDateTime salonNow = v.day.zone ? v.now.toTimeZone(*v.day.zone) : v.now.toLocalTime();
    const DayStand stand{shared::dayPhaseOf(v.day.opening, salonNow.time()),
                         !v.day.appointments.isEmpty(), v.day.opening};

    auto *main = new QWidget;
    auto *column = new QVBoxLayout(main);
    column->setContentsMargins(s.mainPadding);
    column->setSpacing(s.sectionGap);
    column->addWidget(alertColumn());
    // Before the salon opens the day is still ahead, even without an appointment.
    column->addWidget(
        dayStrip(v.day.stats, nextLeft || stand.phase == shared::DayPhase::NotStarted));
    auto *rows = new QVBoxLayout;
    rows->setSpacing(0);
    const QString nextId = nextLeft ? shared::appointmentDetailsOf(*v.day.next, v.now).id : QString();
    for (qsizetype i = 0; i < v.day.appointments.size(); ++i) {
        const QVariantMap appointment = v.day.appointments.at(i).toMap();
        const bool isNext =
            nextLeft && shared::appointmentDetailsOf(appointment, v.now).id == nextId;
        auto *row = new TodayAppointmentRow(appointment, isNext,
                                            i + 1 < v.day.appointments.size(), v.now,
                                            v.day.zone);
        connect(row, &QAbstractButton::clicked, this, [this, appointment] {
            [[maybe_unused]] QCoro::Task<void> opened = openCard(appointment);
        });
        rows->addWidget(row);
    }
    column->addLayout(rows);
    column->addStretch();

    auto *side = new QWidget;
    auto *sideColumn = new QVBoxLayout(side);
    sideColumn->setContentsMargins(s.sidePadding);
    NextCardActions actions;
    if (nextLeft) {
        const QVariantMap next = *v.day.next;
        actions.onOpen = [this, next] {
            [[maybe_unused]] QCoro::Task<void> opened = openCard(next);
        };
        actions.onChat = [this, next] {
            [[maybe_unused]] QCoro::Task<void> opened = openChat(next);
        };
    }
    sideColumn->addWidget(nextAppointmentCard(v.day.next, v.day.nextVisitCount, v.now, v.day.zone,
                                              actions, stand));
    sideColumn->addStretch();

    auto *split = new DuruvavSplit(main, side);
    split->setObjectName(QStringLiteral("todayContent"));
    if (m_content) {
        m_state->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = split;
    m_state->addWidget(m_content);
}

QCoro::Task<void> TodayScreen::reloadDeposits()
{
    QPointer<TodayScreen> self(this);
    if (!m_view)
        co_return;
    const backend::Outcome<int> count =
        co_await backend::outcomeOf(service().depositsToValidate(m_view->role.ownerId));
    if (!self || !m_view)
        co_return;
    if (!count.ok()) {
        logError(QStringLiteral("Aujourd'hui : erreur acomptes en attente"), count.error());
        co_return;
    }
    m_view->depositsToValidate = count.value();
    present(*m_view);
}

QCoro::Task<void> TodayScreen::reloadReactivation()
{
    QPointer<TodayScreen> self(this);
    if (!m_view)
        co_return;
    const backend::Outcome<int> count =
        co_await backend::outcomeOf(service().clientsToReactivate(m_view->role.ownerId));
    if (!self || !m_view)
        co_return;
    takeReactivation(*m_view, count);
    present(*m_view);
}

QCoro::Task<void> TodayScreen::reloadPosition()
{
    QPointer<TodayScreen> self(this);
    if (!m_view || !m_view->role.isOwner)
        co_return;
    const backend::Outcome<bool> missing =
        co_await backend::outcomeOf(service().positionMissing(m_view->role.ownerId));
    if (!self || !m_view)
        co_return;
    if (!missing.ok()) {
        logError(QStringLiteral("Aujourd'hui : erreur position manquante"), missing.error());
        co_return;
    }
    m_view->positionMissing = missing.value();
    present(*m_view);
}

void TodayScreen::hoursChanged()
{
    ++m_hoursRead; // a load running may have read them before the change
    if (m_view)
        shared::runDetached(rereadOpening());
}

QCoro::Task<void> TodayScreen::rereadOpening()
{
    QPointer<TodayScreen> self(this);
    if (!m_view)
        co_return;
    const quint64 read = ++m_hoursRead;
    // The weekday of the day shown, on the salon's clock; the salon's hours for members too.
    const QDate day = m_view->now.date();
    const backend::Outcome<shared::DayOpening> opening =
        co_await backend::outcomeOf(service().opening(m_view->role.ownerId, day));
    // A later change or load reads them again: only the latest read is shown.
    if (!self || read != m_hoursRead || !m_view)
        co_return;
    if (!opening.ok()) {
        logError(QStringLiteral("Aujourd'hui : erreur horaires"), opening.error());
        co_return;
    }
    m_view->day.opening = opening.value();
    present(*m_view);
}

QCoro::Task<void> TodayScreen::openReactivation()
{
    QPointer<TodayScreen> self(this);
    if (!m_view)
        co_return;
    const to::ClientSegments segments{m_view->role.ownerId};
    co_await navigation::open(this, segments);
    if (self)
        co_await reloadReactivation();
}

QCoro::Task<void> TodayScreen::openPosition()
{
    QPointer<TodayScreen> self(this);
    // The banner asks for the position, not for the colours.
    const to::EditProfile editor{.atPosition = true};
    co_await navigation::open(this, editor);
    if (self)
        co_await reloadPosition();
}

QCoro::Task<void> TodayScreen::openDepositsToValidate()
{
    QPointer<TodayScreen> self(this);
    if (!m_view)
        co_return;
    to::PeriodAppointments list;
    list.range = depositsRange(salonNow());
    list.viewer = m_view->role;
    list.mode.depositsToValidate = true;
    co_await navigation::open(this, list);
    if (self)
        co_await reloadDeposits();
}

QCoro::Task<void> TodayScreen::openCard(QVariantMap appointment)
{
    QPointer<TodayScreen> self(this);
    const to::AppointmentCard card{.appointment = std::move(appointment)};
    co_await navigation::open(this, card);
    if (self)
        reload();
}

QCoro::Task<void> TodayScreen::openChat(QVariantMap appointment)
{
    const to::AppointmentChat chat{std::move(appointment)};
    co_await navigation::open(this, chat);
}

QCoro::Task<void> TodayScreen::openNewAppointment()
{
    QPointer<TodayScreen> self(this);
    // Before the day is read, the sheet takes the salon's today itself.
    const to::AddAppointment sheet{m_view ? m_view->now.date().startOfDay() : QDateTime()};
    co_await navigation::open(this, sheet);
    if (self)
        reload();
}

QCoro::Task<void> TodayScreen::openSearchHit(shared::GlobalSearchHit hit)
{
    QPointer<TodayScreen> self(this);
    switch (hit.kind) {
    case shared::GlobalSearchKind::Client:
        if (DuruvavLayout::maybeOf(this)) {
            const std::optional<QString> owner =
                m_view ? std::optional(m_view->role.ownerId) : std::nullopt;
            navigation::show(this, to::WorkspaceClient{{hit.id, owner}});
        }
        break;
    case shared::GlobalSearchKind::Appointment:
        if (!hit.payload.isEmpty())
            co_await openCard(hit.payload);
        break;
    case shared::GlobalSearchKind::Service:
        // Each member changes only their own services: the salon's show read-only.
        if (m_view && !shared::isOwnService(hit.payload, m_view->role.userId)) {
            navigation::show(this, to::ServiceForm{.service = hit.payload, .readOnly = true});
            break;
        }
        navigation::show(this, to::ServiceForm{hit.payload, [self] {
                             if (self)
                                 self->reload();
                         }});
        break;
    }
}

void TodayScreen::openNotifications()
{
    DuruvavLayout *layout = DuruvavLayout::maybeOf(this);
    if (layout && layout->isDesktop()) {
        layout->openNotifications();
        return;
    }
    navigation::show(this, to::Notifications{});
}

void TodayScreen::followWorkspaceUnread()
{
    if (DuruvavLayout *layout = DuruvavLayout::maybeOf(this)) {
        setUnreadCount(layout->unreadCount());
        connect(layout, &DuruvavLayout::unreadChanged, this, &TodayScreen::setUnreadCount);
    }
}

void TodayScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    followWorkspaceUnread();
    reload();
}

void TodayScreen::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), AppThemeColors::of(this).background);
}

} // namespace brisq::app
