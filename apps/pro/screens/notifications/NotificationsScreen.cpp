/*
 * The notifications page: a header with back and mark-all, a row of kind chips, a row of staff
 * chips for owners, and a stacked body showing a loader, a placeholder, an empty state or the card
 * list. init fetches the role, then starts the live feed and, for owners, loads the staff; every
 * feed update replaces the rows and renderList redraws. renderList filters out locally deleted
 * ids, applies the role, staff and kind rules, groups by day and syncs the column, reusing the
 * cards and headings already shown. Local read and deleted id sets show changes at once and are
 * rolled back when the backend call fails. Dismissed cards are counted, and redrawing waits until
 * the last one has collapsed.
 */
#include "apps/pro/screens/notifications/NotificationsScreen.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/FailureTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/notifications/NotificationTexts.h"
#include "apps/pro/navigation/Navigation.h"
#include "apps/pro/screens/notifications/NotificationCard.h"
#include "apps/pro/screens/notifications/NotificationLook.h"
#include "apps/pro/theme/AppStyleSheet.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/utils/SalonZone.h"
#include "apps/pro/widgets/common/AppLoader.h"
#include "apps/pro/widgets/common/ColumnSync.h"
#include "apps/pro/widgets/common/EmptyState.h"
#include "apps/pro/widgets/common/LayoutClearing.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/duruvav/DuruvavContent.h"
#include "apps/pro/widgets/duruvav/DuruvavIconButton.h"
#include "apps/pro/widgets/duruvav/DuruvavPill.h"
#include "apps/pro/widgets/duruvav/SectionRule.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/services/ProfessionalService.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace brisq::app {

namespace {

using shared::notifications::KindFilter;
namespace rules = shared::notifications;

// A row of chips wider than the screen scrolls sideways under the wheel (either direction)
// and follows the keyboard's focus, with no bar: in the narrow side panel a bar under the row
// read as a second, empty row of chips.
class NotificationChipScroller : public QScrollArea {
public:
    // The scroller takes the chips widget; widgetResizable lets a short row fill the width, and
    // fitChipRow fixes the height.
    NotificationChipScroller(QWidget *chips, QWidget *parent)
        : QScrollArea(parent)
    {
        setWidget(chips);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFrameShape(QFrame::NoFrame);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void wheelEvent(QWheelEvent *event) override
    {
        QScrollBar *bar = horizontalScrollBar();
        // A zero maximum means the row fits; ignoring the event passes it on to the parent.
        if (bar->maximum() == 0) {
            event->ignore(); // nothing to scroll: the page around may
            return;
        }
        // Pixel deltas, as from a touchpad, are used when present; otherwise the angle delta is
        // halved.
        const QPoint pixels = event->pixelDelta();
        const QPoint angle = event->angleDelta() / kWheelAngleToPixels;
        const QPoint delta = pixels.isNull() ? angle : pixels;
        // The horizontal delta is used when non-zero, else the vertical one, so a plain wheel also
        // scrolls sideways. A notch down gives an angle y of -120, so -60, and the bar moves 60
        // pixels right.
        bar->setValue(bar->value() - (delta.x() != 0 ? delta.x() : delta.y()));
        event->accept();
    }

private:
    static constexpr int kWheelAngleToPixels = 2; // a wheel notch (120) moves 60 pixels
};

// The scroller is as high as its row of chips.
void fitChipRow(QScrollArea *scroll, QWidget *chips)
{
    // adjustSize first brings the chip widget to its size hint, then the scroller gets exactly
    // that height, so the row never needs vertical scrolling.
    chips->adjustSize();
    scroll->setFixedHeight(chips->sizeHint().height());
}

} // namespace

// The public constructor is the live one: it starts init.
NotificationsScreen::NotificationsScreen(std::function<void()> onClose,
                                         backend::SupabaseClient *client, QWidget *parent)
    : NotificationsScreen(std::move(onClose), client, parent, true)
{
}

NotificationsScreen *NotificationsScreen::preview(shared::RoleInfo role, QVariantList staff,
                                                  QVariantList rows, QWidget *parent)
{
    // No client and not live: role, staff and rows are set by hand instead of fetched.
    auto *screen = new NotificationsScreen({}, nullptr, parent, false);
    screen->m_role = std::move(role);
    screen->m_staff = std::move(staff);
    screen->m_markAll->setEnabled(true);
    // Chips are drawn before the rows so the staff row exists when the list is drawn.
    screen->renderChips();
    screen->onRows(rows);
    return screen;
}

NotificationsScreen::NotificationsScreen(std::function<void()> onClose,
                                         backend::SupabaseClient *client, QWidget *parent,
                                         bool live)
    : QWidget(parent)
    , m_onClose(std::move(onClose))
    , m_client(client)
    , m_service(client)
    , m_firstEvent(new QTimer(this))
    , m_title(new QLabel(this))
    , m_markAll(new QPushButton(this))
    , m_kindChips(new QWidget)
    , m_kindChipsLayout(new QHBoxLayout(m_kindChips))
    , m_staffScroll(nullptr)
    , m_staffChips(new QWidget)
    , m_staffChipsLayout(new QHBoxLayout(m_staffChips))
    , m_staffError(new LoadErrorView(
          [this] { [[maybe_unused]] QCoro::Task<void> again = loadEmployees(); }, true, this))
    , m_body(new QStackedWidget(this))
    , m_loader(new AppLoader)
    , m_placeholder(new EmptyState({KitIcon::Bell, {}, {}, {}, {}, false}))
    , m_emptyHolder(new QWidget)
    , m_emptyLayout(new QVBoxLayout(m_emptyHolder))
    , m_listScroll(new QScrollArea)
    , m_list(new QWidget)
    , m_listLayout(new QVBoxLayout(m_list))
{
    const st::NotificationsStyle &s = st::notifications;
    setObjectName(QStringLiteral("NotificationsScreen"));
    auto *back = new DuruvavIconButton(KitIcon::ArrowBack, QString(), this);
    back->setObjectName(QStringLiteral("notificationsBackButton"));
    // A close callback, as in the side panel, takes precedence over popping the page's navigator.
    connect(back, &QAbstractButton::clicked, this, [this] {
        if (m_onClose)
            m_onClose();
        else if (ui::Navigator *navigator = ui::Navigator::of(this))
            navigator->maybePop();
    });
    m_title->setObjectName(QStringLiteral("notificationsTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_markAll->setObjectName(QStringLiteral("notificationsMarkAll"));
    setButtonVariant(m_markAll, ButtonVariant::Text);
    m_markAll->setCursor(Qt::PointingHandCursor);
    // Kept disabled until a role is known, since markAllRead needs it.
    m_markAll->setEnabled(false);
    connect(m_markAll, &QPushButton::clicked, this, [this] { markAllRead(); });

    auto *header = new QHBoxLayout;
    header->setSpacing(s.headerSpacing);
    header->addWidget(back);
    header->addWidget(m_title, 1);
    header->addWidget(m_markAll);

    m_kindChips->setObjectName(QStringLiteral("notificationKindChips"));
    m_kindChipsLayout->setContentsMargins(QMargins());
    m_kindChipsLayout->setSpacing(s.chipSpacing);
    m_staffChips->setObjectName(QStringLiteral("notificationStaffChips"));
    m_staffChipsLayout->setContentsMargins(QMargins());
    m_staffChipsLayout->setSpacing(s.chipSpacing);
    m_kindScroll = new NotificationChipScroller(m_kindChips, this);
    m_staffScroll = new NotificationChipScroller(m_staffChips, this);
    // Both stay hidden until renderChips decides from the role and the staff load.
    m_staffScroll->hide();
    m_staffError->setObjectName(QStringLiteral("notificationStaffError"));
    m_staffError->hide();

    m_placeholder->setObjectName(QStringLiteral("notificationsPlaceholder"));
    m_emptyHolder->setObjectName(QStringLiteral("notificationsEmpty"));
    m_emptyLayout->setContentsMargins(QMargins());
    m_list->setObjectName(QStringLiteral("notificationsList"));
    m_listLayout->setContentsMargins(QMargins());
    m_listLayout->setSpacing(s.cardGap);
    m_listScroll->setWidget(new DuruvavContent(m_list));
    m_listScroll->setWidgetResizable(true);
    m_listScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listScroll->setFrameShape(QFrame::NoFrame);
    // renderList picks which of these four pages is shown.
    m_body->addWidget(m_loader);
    m_body->addWidget(m_placeholder);
    m_body->addWidget(m_emptyHolder);
    m_body->addWidget(m_listScroll);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(s.padding);
    layout->setSpacing(s.rowGap);
    layout->addLayout(header);
    layout->addWidget(m_kindScroll);
    layout->addWidget(m_staffScroll);
    layout->addWidget(m_staffError);
    layout->addWidget(m_body, 1);

    // Single-shot: startWatch starts it and the first rows stop it; if it fires first,
    // onNoFirstEvent treats the feed as failed.
    m_firstEvent->setSingleShot(true);
    m_firstEvent->setInterval(kFirstEventLimitMs);
    connect(m_firstEvent, &QTimer::timeout, this, &NotificationsScreen::onNoFirstEvent);

    // On each language change every text, chip and card is rebuilt; the kind row is refitted here,
    // while the staff row is refitted inside renderChips.
    AppLocalizationsX::onLanguageChanged(this, [this, back] {
        const QString label = common::titleBarBackLabel();
        back->setToolTip(label);
        back->setAccessibleName(label);
        renderTexts();
        renderChips();
        renderList();
        fitChipRow(m_kindScroll, m_kindChips);
    });
    if (live)
        init();
}

void NotificationsScreen::setDetailNavigator(ui::Navigator *navigator)
{
    m_detailNavigator = navigator;
}

QCoro::Task<void> NotificationsScreen::init()
{
    // The guard stops the coroutine when the page is destroyed during the await.
    QPointer<NotificationsScreen> self(this);
    const backend::Outcome<std::optional<shared::RoleInfo>> role =
        co_await backend::outcomeOf(shared::fetchRole(m_client));
    if (!self)
        co_return;
    if (!role.ok())
        logError(QStringLiteral("Erreur rôle"), role.error());
    // A call that succeeds with no role is treated as a failure too: the placeholder shows instead
    // of the loader.
    if (!role.ok() || !role.value()) {
        m_roleFailed = true;
        renderList();
        co_return;
    }
    // The role must be set before startWatch, which reads its ownerId; the list is drawn before
    // the staff load, so it does not wait for it.
    m_role = role.value();
    m_markAll->setEnabled(true);
    startWatch();
    renderList();
    if (m_role->isOwner)
        co_await loadEmployees();
}

QCoro::Task<void> NotificationsScreen::loadEmployees()
{
    QPointer<NotificationsScreen> self(this);
    // m_role is dereferenced: this runs only after init has set it, directly or through the retry
    // button.
    const backend::Outcome<QVariantList> staff = co_await backend::outcomeOf(
        shared::ProfessionalService(m_client).getEmployees(m_role->ownerId));
    if (!self)
        co_return;
    // On failure the previous staff list is kept, and renderChips shows the error view for an
    // owner.
    m_staffFailed = !staff.ok();
    if (staff.ok())
        m_staff = staff.value();
    else
        logError(QStringLiteral("Erreur chargement employés"), staff.error());
    renderChips();
    renderList();
}

void NotificationsScreen::startWatch()
{
    // The feed is keyed on the owner id, so an employee watches the owner's rows; the listing
    // rules then narrow them.
    m_stream = m_service.watch(m_role->ownerId, this);
    connect(m_stream, &shared::NotificationFeed::rowsChanged, this, &NotificationsScreen::onRows);
    // A feed failure shows the placeholder until new rows arrive.
    connect(m_stream, &shared::NotificationFeed::failed, this, [this](const QString &error) {
        logError(QStringLiteral("NotificationsScreen.stream"), error);
        m_listState = ListState::Failed;
        renderList();
    });
    m_firstEvent->start();
}

void NotificationsScreen::onRows(const QVariantList &rows)
{
    // Each update replaces all rows and cancels the no-response timer.
    m_firstEvent->stop();
    m_rows = rows;
    m_listState = ListState::Ready;
    renderList();
}

void NotificationsScreen::onNoFirstEvent()
{
    // Rows or a failure that arrived first leave the state untouched.
    if (m_listState != ListState::Loading)
        return;
    logError(QStringLiteral("NotificationsScreen.stream"),
             QStringLiteral("Aucune réponse du serveur"));
    m_listState = ListState::Failed;
    renderList();
}

void NotificationsScreen::renderTexts()
{
    m_title->setText(common::notificationsLabel());
    m_title->setFont(st::notifications.title.font());
    m_markAll->setText(notificationtext::markAllReadLabel());
    m_markAll->setFont(st::notifications.markAll.font());
}

void NotificationsScreen::renderChips()
{
    // Both rows are rebuilt from scratch each time; the chip equal to m_kind is shown selected.
    clearLayout(m_kindChipsLayout);
    for (KindFilter filter : rules::kKindFilters) {
        auto *chip = new DuruvavPill(notifications::filterLabel(filter), filter == m_kind);
        chip->setObjectName(QStringLiteral("notificationKindChip"));
        connect(chip, &QAbstractButton::clicked, this, [this, filter] { chooseKind(filter); });
        m_kindChipsLayout->addWidget(chip);
    }
    m_kindChipsLayout->addStretch();

    clearLayout(m_staffChipsLayout);
    // The staff row needs an owner with at least one member; the error view shows for an owner
    // whose last load failed, and both can show at once because a failure keeps the old staff.
    const bool staffRow = m_role && m_role->isOwner && !m_staff.isEmpty();
    m_staffScroll->setVisible(staffRow);
    m_staffError->setVisible(m_staffFailed && m_role && m_role->isOwner);
    if (!staffRow)
        return;
    auto addChip = [this](const QString &label, std::optional<QString> member) {
        // The All chip carries none, so it is selected exactly when no staff filter is set; the Me
        // chip carries the user's own id.
        auto *chip = new DuruvavPill(label, member == m_staffFilter);
        chip->setObjectName(QStringLiteral("notificationStaffChip"));
        connect(chip, &QAbstractButton::clicked, this, [this, member] { chooseStaff(member); });
        m_staffChipsLayout->addWidget(chip);
    };
    addChip(common::allLabel(), std::nullopt);
    addChip(common::meLabel(), m_role->userId);
    for (const QVariant &value : m_staff) {
        const QVariantMap member = value.toMap();
        addChip(notifications::memberLabel(member), rules::memberId(member));
    }
    m_staffChipsLayout->addStretch();
    fitChipRow(m_staffScroll, m_staffChips);
}

void NotificationsScreen::chooseKind(KindFilter filter)
{
    m_kind = filter;
    renderChips();
    renderList();
}

void NotificationsScreen::chooseStaff(std::optional<QString> member)
{
    m_staffFilter = std::move(member);
    renderChips();
    renderList();
}

void NotificationsScreen::renderList()
{
    // A card sliding out keeps the list as it is until its space has closed.
    if (m_cardsLeaving > 0) {
        m_renderPending = true;
        return;
    }
    m_renderPending = false;
    if (!m_role) {
        // No role yet: loader while init is pending, placeholder once it failed.
        m_body->setCurrentWidget(m_roleFailed ? m_placeholder : m_loader);
        return;
    }
    if (m_listState != ListState::Ready) {
        m_body->setCurrentWidget(m_listState == ListState::Failed ? m_placeholder : m_loader);
        return;
    }
    QVariantList rows;
    // Locally deleted ids are removed before the listing rules see the rows.
    for (const QVariant &row : m_rows) {
        if (!m_deletedIds.contains(rules::notificationId(row.toMap())))
            rows << row;
    }
    const QVariantList listed =
        rules::listedNotifications(rows, *m_role, m_staffFilter, m_kind);
    if (listed.isEmpty()) {
        // The column is emptied and a new empty state replaces the old one on each pass.
        syncColumn(m_listLayout, {});
        clearLayout(m_emptyLayout);
        // The hint asks to change the filters only when a kind or staff filter is active.
        const bool filtered = m_kind != KindFilter::All || m_staffFilter.has_value();
        auto *empty = new EmptyState(
            {KitIcon::Bell,
             notificationtext::noNotificationTitle(),
             filtered ? notificationtext::changeFiltersHint() : notificationtext::upToDateText(),
             {},
             {},
             false});
        m_emptyLayout->addWidget(empty);
        m_body->setCurrentWidget(m_emptyHolder);
        return;
    }
    syncColumn(m_listLayout, listEntries(listed));
    m_body->setCurrentWidget(m_listScroll);
}

QList<ColumnEntry> NotificationsScreen::listEntries(const QVariantList &listed)
{
    // What is shown already is kept: a card per row (not one sliding out) and a heading per
    // section label.
    QHash<QString, NotificationCard *> shownCards;
    QHash<QString, SectionRule *> shownRules;
    // Cards that are sliding out are not reused, so a row that reappears after a failed delete
    // gets a new card.
    for (int i = 0; i < m_listLayout->count(); ++i) {
        QWidget *widget = m_listLayout->itemAt(i)->widget();
        if (auto *card = qobject_cast<NotificationCard *>(widget); card && !card->isLeaving())
            shownCards.insert(card->id(), card);
        else if (auto *rule = qobject_cast<SectionRule *>(widget))
            shownRules.insert(rule->label(), rule);
    }
    // Staff names appear only when an owner views every member's notifications.
    const bool namesStaff = m_role->isOwner && !m_staffFilter;
    QList<ColumnEntry> entries;
    // Days are grouped against the salon's current time, not the device's.
    for (const rules::DayGroup &group : rules::groupByDay(listed, salonNow())) {
        const QString label = notifications::sectionLabel(group.section);
        // take removes the heading, so each shown heading is reused at most once.
        SectionRule *rule = shownRules.take(label);
        if (!rule) {
            rule = new SectionRule(label);
            rule->setObjectName(QStringLiteral("notificationSection"));
        }
        entries << ColumnEntry::spacing(st::notifications.sectionGap) << ColumnEntry::of(rule);
        for (const QVariant &value : group.notifications) {
            const QVariantMap notification = value.toMap();
            const QString id = rules::notificationId(notification);
            // A row counts as read when stored so or when marked locally and not yet reflected by
            // the feed.
            const bool read = rules::storedAsRead(notification) || m_readIds.contains(id);
            const std::optional<QString> worker =
                namesStaff ? notifications::workerNameOf(notification, m_role->userId, m_staff)
                           : std::nullopt;
            NotificationCard *card = shownCards.take(id);
            if (card)
                card->setContent(notification, read, worker);
            else
                card = newCard(notification, read, worker);
            entries << ColumnEntry::of(card);
        }
    }
    // After the last section come the end spacing and a fill that keeps the cards at the top.
    entries << ColumnEntry::spacing(st::notifications.listEnd) << ColumnEntry::fill();
    return entries;
}

NotificationCard *NotificationsScreen::newCard(const QVariantMap &notification, bool read,
                                               const std::optional<QString> &worker)
{
    auto *card = new NotificationCard(notification, read, worker);
    const QString id = rules::notificationId(notification);
    // The card may show a later state of its row by the time it is tapped.
    connect(card, &NotificationCard::tapped, this, [this, card] { open(card->notification()); });
    // The counter rises before the delete starts, so the redraw triggered by a rollback waits for
    // the slide to finish.
    connect(card, &NotificationCard::dismissed, this, [this, id] {
        ++m_cardsLeaving;
        deleteNotification(id);
    });
    connect(card, &NotificationCard::collapsed, this, [this] {
        // Example: two cards dismissed make the count 2; the first collapse leaves 1 and draws
        // nothing, the second reaches 0 and runs any deferred redraw.
        if (--m_cardsLeaving == 0 && m_renderPending)
            renderList();
    });
    return card;
}

QCoro::Task<void> NotificationsScreen::open(QVariantMap notification)
{
    QPointer<NotificationsScreen> self(this);
    const QString id = rules::notificationId(notification);
    const bool read = rules::storedAsRead(notification) ||
                      m_readIds.contains(id);
    // Optimistic read: the id is recorded and matching cards update before the backend answers.
    if (!read) {
        m_readIds.insert(id);
        for (NotificationCard *card : cards()) {
            if (card->id() == id)
                card->setRead(true);
        }
        const backend::Outcome<void> marked = co_await backend::outcomeOf(m_service.markRead(id));
        if (!self)
            co_return;
        // On failure the id is dropped from the local set and the list redrawn, so the card shows
        // unread again; the detail does not open.
        if (!marked.ok()) {
            logError(QStringLiteral("NotificationsScreen.markAsRead"), marked.error());
            m_readIds.remove(id);
            renderList();
            showFailure(QStringLiteral("Erreur : "), QStringLiteral("Error: "), marked.error());
            co_return;
        }
    }
    // Inside a navigator the detail is pushed onto it.
    if (ui::Navigator::of(this)) {
        navigation::show(this, to::NotificationDetail{id, notification});
        co_return;
    }
    // The side panel lies over every page: it closes, and the detail opens as a page of the
    // opener's navigator.
    const QPointer<ui::Navigator> opener = m_detailNavigator;
    // With no opener set, or one already destroyed, nothing opens, though the read mark stays.
    if (!opener)
        co_return;
    // The panel closes first, then the detail opens over the opener's current page.
    if (m_onClose)
        m_onClose();
    navigation::show(opener->currentPage(), to::NotificationDetail{id, notification});
}

QCoro::Task<void> NotificationsScreen::markAllRead()
{
    // Does nothing before the role is known.
    if (!m_role)
        co_return;
    QPointer<NotificationsScreen> self(this);
    // The current staff filter narrows which rows are marked; the returned ids join the local read
    // set.
    const backend::Outcome<QStringList> marked =
        co_await backend::outcomeOf(m_service.markAllRead(*m_role, m_staffFilter));
    if (!self)
        co_return;
    if (!marked.ok()) {
        logError(QStringLiteral("NotificationsScreen.markAllAsRead"), marked.error());
        showFailure(QStringLiteral("Erreur : "), QStringLiteral("Error: "), marked.error());
        co_return;
    }
    for (const QString &id : marked.value())
        m_readIds.insert(id);
    renderList();
    ui::Presenter(this).showSnackBar(notificationtext::allMarkedReadText(), ui::SnackTone::Success);
}

QCoro::Task<void> NotificationsScreen::deleteNotification(QString id)
{
    QPointer<NotificationsScreen> self(this);
    // Hidden before the backend call so the card does not return during the request.
    m_deletedIds.insert(id);
    const backend::Outcome<void> removed = co_await backend::outcomeOf(m_service.remove(id));
    if (!self)
        co_return;
    // On success the id stays in the set, so the row keeps hidden until the feed drops it.
    if (removed.ok())
        co_return; // the live rows drop it; the id stays hidden meanwhile
    // The row is still there: its card comes back, and the user is told.
    logError(QStringLiteral("NotificationsScreen.deleteNotification"), removed.error());
    m_deletedIds.remove(id);
    renderList();
    showFailure(QStringLiteral("Erreur lors de la suppression : "),
                QStringLiteral("Error al eliminar: "), removed.error());
}

void NotificationsScreen::showFailure(const QString &prefixFr, const QString &prefixEs,
                                      const std::exception_ptr &failure)
{
    // The prefix is chosen for the current language, and the failure's reason follows it.
    ui::Presenter(this).showSnackBar(pickText(prefixFr, prefixEs) + failureReason(failure),
                                     ui::SnackTone::Danger);
}

QList<NotificationCard *> NotificationsScreen::cards() const
{
    // Includes cards that are still sliding out.
    QList<NotificationCard *> shown;
    for (int i = 0; i < m_listLayout->count(); ++i) {
        if (auto *card = qobject_cast<NotificationCard *>(m_listLayout->itemAt(i)->widget()))
            shown << card;
    }
    return shown;
}

QStringList NotificationsScreen::sectionLabels() const
{
    QStringList labels;
    for (int i = 0; i < m_listLayout->count(); ++i) {
        if (auto *rule = qobject_cast<SectionRule *>(m_listLayout->itemAt(i)->widget()))
            labels << rule->label();
    }
    return labels;
}

bool NotificationsScreen::showsPlaceholder() const
{
    return m_body->currentWidget() == m_placeholder;
}

bool NotificationsScreen::showsEmptyState() const
{
    return m_body->currentWidget() == m_emptyHolder;
}

void NotificationsScreen::paintEvent(QPaintEvent *)
{
    // The page paints its own theme background over its whole rectangle.
    QPainter(this).fillRect(rect(), AppThemeColors::of(this).background);
}

} // namespace brisq::app
