/*
 * Runs the owner-only staff screen as a small state machine over a stacked layout of four pages.
 * The constructor fills any empty Source function with the service default and starts checkRole,
 * whose outcome selects the loading, role-error, not-owner or owner page through setState. On the
 * owner page, startList creates a roster whose staffChanged and failed signals feed showMembers
 * and showListFailure; these set the list state and rebuild the whole list through renderList.
 * Edit and archive clicks on the rebuilt lines start coroutines, each guarded by a QPointer
 * because the screen may be gone when they resume.
 */
#include "apps/pro/screens/staff/StaffScreen.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/staff/StaffTexts.h"
#include "apps/pro/screens/staff/AddStaffSheet.h"
#include "apps/pro/screens/staff/ArchiveStaffDialog.h"
#include "apps/pro/screens/staff/EditStaffSheet.h"
#include "apps/pro/screens/staff/StaffLine.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/tour/CoachMarkOverlay.h"
#include "apps/pro/tour/CoachMarkTour.h"
#include "apps/pro/tour/ScreenTours.h"
#include "apps/pro/widgets/common/AppLoader.h"
#include "apps/pro/widgets/common/EmptyState.h"
#include "apps/pro/widgets/common/LayoutClearing.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/common/SheetHeader.h"
#include "apps/pro/widgets/common/SheetScrollArea.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavIconButton.h"
#include "apps/pro/widgets/duruvav/DuruvavSkyFab.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/services/ProfessionalService.h"
#include "shared_lib/services/StaffService.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace brisq::app::staff {

namespace {

// A grey line standing for a member while the list has not come yet.
class PlaceholderLine : public QWidget {
public:
    explicit PlaceholderLine(QWidget *parent)
        : QWidget(parent)
    {
        // A fixed height stands in for the height of a real line.
        setFixedHeight(st::staff.placeholderHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Filled with no outline, unlike the bordered StaffLine card.
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppThemeColors::of(this).surfaceVariant);
        painter.drawRoundedRect(rect(), st::staff.lineRadius, st::staff.lineRadius);
    }
};

// The default role source, a named function so its address can fill Source::role.
QCoro::Task<std::optional<shared::RoleInfo>> roleFromServices()
{
    return shared::fetchRole();
}

shared::StaffRoster *rosterFromServices(QString salonId, QObject *parent)
{
    // The default roster is parented to the object given, so it is deleted along with it.
    return new shared::StaffRoster(std::move(salonId), parent);
}

QWidget *centred(QWidget *content, QWidget *parent)
{
    // Stretches above and below plus horizontal centring place the content in the middle both
    // ways.
    auto *page = new QWidget(parent);
    auto *column = new QVBoxLayout(page);
    column->addStretch(1);
    column->addWidget(content, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return page;
}

} // namespace

// The role-error view's retry starts checkRole again without awaiting it; checkRole itself guards
// against the screen disappearing.
StaffScreen::StaffScreen(Source source, QWidget *parent)
    : QWidget(parent)
    , m_source(std::move(source))
    , m_pages(new QStackedLayout)
    , m_loading(centred(new AppLoader, this))
    , m_roleError(
          new LoadErrorView([this] { [[maybe_unused]] QCoro::Task<void> again = checkRole(); }))
    , m_notOwner(centred(
          themedLabel(staff::ownerOnlyAccessText(), st::font::lead, &AppThemeColors::ink, nullptr),
          this))
    , m_ownerPage(nullptr)
    , m_tour(new CoachMarkTour(this, QString(ScreenTours::employeesManagement),
                               [this] { return tourSteps(); }))
{
    // Defaults are filled here so the rest of the code can call both functions without checking
    // for empty ones; the roster function may still return nullptr.
    if (!m_source.role)
        m_source.role = &roleFromServices;
    if (!m_source.roster)
        m_source.roster = &rosterFromServices;
    setObjectName(QStringLiteral("staffScreen"));
    m_roleError->setObjectName(QStringLiteral("staffRoleError"));
    m_notOwner->setObjectName(QStringLiteral("staffNotOwner"));
    // Built before being stacked; the event filter lets the floating add button follow the page's
    // size.
    m_ownerPage = buildOwnerPage();
    m_ownerPage->installEventFilter(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(m_pages);
    // Insertion order does not matter: setState picks the page by pointer.
    for (QWidget *page : {m_loading, m_roleError, m_notOwner, m_ownerPage})
        m_pages->addWidget(page);
    setState(State::LoadingRole);
    // The role check starts at once; the task is not kept, and checkRole sets LoadingRole again
    // itself.
    [[maybe_unused]] QCoro::Task<void> starting = checkRole();
}

QWidget *StaffScreen::buildOwnerPage()
{
    const st::StaffStyle &style = st::staff;
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("staffOwnerPage"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(style.padding);
    auto *top = new QHBoxLayout;
    m_back = new DuruvavIconButton(KitIcon::ArrowBack, common::backLabel(), page);
    m_back->setObjectName(QStringLiteral("staffBack"));
    m_back->hide();
    // The back button leaves the same way as the not-owner path, through close().
    connect(m_back, &QAbstractButton::clicked, this, [this] { close(); });
    top->addWidget(m_back, 0, Qt::AlignVCenter);
    auto *header = new SheetHeader(page);
    header->setTitle(staff::staffScreenTitle());
    // The header's help button replays the coach-mark tour.
    connect(header, &SheetHeader::helpClicked, m_tour, &CoachMarkTour::replay);
    top->addWidget(header, 1);
    column->addLayout(top);

    QScrollArea *scroll = sheetScrollArea(page);
    m_listScroll = scroll;
    // The holder has no parent until setWidget hands it to the scroll area.
    auto *holder = new QWidget;
    m_list = new QVBoxLayout(holder);
    m_list->setContentsMargins(style.listPadding);
    m_list->setSpacing(style.lineGap);
    scroll->setWidget(holder);
    column->addWidget(scroll, 1);

    m_add = new DuruvavSkyFab(KitIcon::Plus, staff::addEmployeeLabel(), page);
    m_add->setObjectName(QStringLiteral("staffAdd"));
    connect(m_add, &QAbstractButton::clicked, this, [this] { openInvitation(); });
    return page;
}

QSize StaffScreen::sizeHint() const
{
    QSize hint = QWidget::sizeHint();
    // Only the owner page grows the hint: with list content wanting 900 px and the scroll area
    // hinting 300 px, the hint grows by 600; content wanting 200 px gives max(0, -100), so no
    // change.
    if (m_state == State::Owner && m_listScroll && m_listScroll->widget()) {
        const int wanted = m_listScroll->widget()->sizeHint().height();
        hint.rheight() += std::max(0, wanted - m_listScroll->sizeHint().height());
    }
    return hint;
}

void StaffScreen::setState(State state)
{
    m_state = state;
    QWidget *shown = m_loading;
    // Any state not named here, that is LoadingRole, shows the loader.
    if (state == State::RoleFailed)
        shown = m_roleError;
    else if (state == State::NotOwner)
        shown = m_notOwner;
    else if (state == State::Owner)
        shown = m_ownerPage;
    m_pages->setCurrentWidget(shown);
    // The size hint depends on the state, so the enclosing layout must ask again.
    updateGeometry();
}

QCoro::Task<void> StaffScreen::checkRole()
{
    QPointer<StaffScreen> self(this);
    setState(State::LoadingRole);
    const backend::Outcome<std::optional<shared::RoleInfo>> role =
        co_await backend::outcomeOf(m_source.role());
    // The screen may have been deleted while the role was read; nothing after this may touch it
    // then.
    if (!self)
        co_return;
    if (!role.ok()) {
        logError(QStringLiteral("Équipe : erreur lecture du rôle"), role.error());
        setState(State::RoleFailed);
        co_return;
    }
    // A missing row reads as an employee: not the owner.
    if (!role.value() || !role.value()->isOwner) {
        setState(State::NotOwner);
        // The warning and the close wait for the next event-loop turn, outside checkRole's own
        // call, which may still be inside the constructor; with this as context, they are dropped
        // if the screen is deleted first.
        QTimer::singleShot(0, this, [this] {
            ui::Presenter(this).showSnackBar(staff::onlyOwnerManagesText(), ui::SnackTone::Warning);
            close();
        });
        co_return;
    }
    // The owner's id serves as the salon id for the roster and the archive dialog.
    m_salonId = role.value()->ownerId;
    setState(State::Owner);
    // The list starts before the tour is awaited, so the tour never delays the list.
    startList();
    co_await m_tour->maybeStart();
}

void StaffScreen::startList()
{
    // A retry replaces any earlier roster; deleteLater defers its deletion to the event loop.
    if (m_roster)
        m_roster->deleteLater();
    m_listState = ListState::Waiting;
    // Placeholders show before the roster exists; with no roster the list stays Waiting until
    // showMembers or showListFailure is called directly.
    renderList();
    m_roster = m_source.roster(m_salonId, this);
    if (!m_roster)
        return;
    connect(m_roster, &shared::StaffRoster::staffChanged, this, &StaffScreen::showMembers);
    connect(m_roster, &shared::StaffRoster::failed, this, &StaffScreen::showListFailure);
}

void StaffScreen::showMembers(const QVariantList &members)
{
    m_members = members;
    // An empty list shows the empty state; any other call rebuilds every line from the new rows.
    m_listState = members.isEmpty() ? ListState::Empty : ListState::Members;
    renderList();
}

void StaffScreen::showListFailure()
{
    // Rows already shown stay: the live source rejoins by itself and sends them again.
    if (m_listState == ListState::Members)
        return;
    // From Waiting, Empty or Failed, a failure shows the retry block.
    m_listState = ListState::Failed;
    renderList();
}

QList<StaffLine *> StaffScreen::lines() const
{
    // The search is recursive, so it finds the lines inside the scroll area's holder.
    return m_ownerPage->findChildren<StaffLine *>();
}

void StaffScreen::renderList()
{
    // Every render starts from an empty layout, so states never stack.
    clearLayout(m_list);
    QWidget *holder = m_list->parentWidget();
    switch (m_listState) {
    case ListState::Waiting:
        for (int i = 0; i < st::staff.placeholderLines; ++i)
            m_list->addWidget(new PlaceholderLine(holder));
        break;
    case ListState::Failed: {
        EmptyState::Options failed;
        failed.icon = KitIcon::CloudError;
        failed.error = true;
        // The retry starts a new roster from the Waiting state.
        failed.onAction = [this] { startList(); };
        auto *block = new EmptyState(failed, holder);
        block->setObjectName(QStringLiteral("staffListFailed"));
        m_list->addWidget(block);
        break;
    }
    case ListState::Empty: {
        EmptyState::Options empty;
        empty.icon = KitIcon::Team;
        empty.title = staff::noEmployeeTitle();
        empty.message = staff::noEmployeeMessage();
        auto *block = new EmptyState(empty, holder);
        block->setObjectName(QStringLiteral("staffEmpty"));
        m_list->addWidget(block);
        break;
    }
    case ListState::Members:
        for (const QVariant &member : m_members) {
            auto *line = new StaffLine(member.toMap(), holder);
            // The lambdas read the line's data only when clicked; with this as context they end
            // with the screen.
            connect(line, &StaffLine::editRequested, this, [this, line] {
                [[maybe_unused]] QCoro::Task<void> editing = editMember(line->member());
            });
            connect(line, &StaffLine::archiveRequested, this, [this, line] {
                [[maybe_unused]] QCoro::Task<void> archiving =
                    archiveMember(line->memberId(), line->archiveName());
            });
            m_list->addWidget(line);
        }
        break;
    }
    // The trailing stretch keeps a short list at the top of the viewport.
    m_list->addStretch(1);
    // sizeHint depends on the list's content, so each render asks the layout again.
    updateGeometry();
}

void StaffScreen::openInvitation()
{
    AddStaffSheet::open(this);
}

QCoro::Task<void> StaffScreen::editMember(QVariantMap member)
{
    QPointer<StaffScreen> self(this);
    // The map was taken by value, so it outlives the line, which a new render may destroy during
    // the await.
    const QString memberId = member.value(shared::tables::professionals::col::id).toString();
    // The live rows never hold the private phone: read it before the sheet opens.
    const std::optional<QString> phone =
        co_await shared::StaffService::instance().privatePhone(memberId);
    if (!self)
        co_return;
    // A phone that could not be read is passed on as none, which the sheet treats as locked.
    EditStaffSheet::open(this, memberId, member, phone);
}

QCoro::Task<void> StaffScreen::archiveMember(QString memberId, QString name)
{
    QPointer<StaffScreen> self(this);
    // Made on a line of its own: the dialog's source is an aggregate default argument
    // (docs/coroutines.md).
    QCoro::Task<bool> asking = ArchiveStaffDialog::run(this, memberId, name, m_salonId);
    const bool archived = co_await std::move(asking);
    // No notice when the dialog was cancelled or the screen is gone.
    if (!self || !archived)
        co_return;
    ui::Presenter(this).showSnackBar(
        pickText(name + QStringLiteral(" a été archivé"), name + QStringLiteral(" ha sido archivado/a")),
        ui::SnackTone::Success);
}

void StaffScreen::close()
{
    // Inside a sheet the sheet finishes; otherwise a pushed page is popped; with neither, nothing
    // happens.
    if (ui::Layer *layer = ui::Layer::of(this)) {
        layer->finish();
        return;
    }
    if (ui::Navigator *navigator = ui::Navigator::of(this))
        navigator->pop();
}

bool StaffScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The button floats over the owner's page, so it follows that page's own size: the page
    // gets its size from the stack only once shown, after the screen's first resize.
    if (watched == m_ownerPage && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        placeAddButton();
    // Events are never swallowed here.
    return QWidget::eventFilter(watched, event);
}

void StaffScreen::placeAddButton()
{
    if (!m_add)
        return;
    const QSize size = m_add->sizeHint();
    m_add->resize(size);
    // Bottom-right of the owner page: a 400×700 page, a 56×56 button and a 16 px margin put it at
    // (328, 628).
    m_add->move(m_ownerPage->width() - size.width() - st::staff.fabMargin,
                m_ownerPage->height() - size.height() - st::staff.fabMargin);
    m_add->raise();
    // The list ends clear of the button: its last line, or the empty state's sentence, never
    // lies under it once scrolled to the end.
    QMargins list = st::staff.listPadding;
    // With those numbers the list's bottom padding grows by 56 + 16 = 72 px.
    list.setBottom(list.bottom() + size.height() + st::staff.fabMargin);
    // Margins are only set when they differ, so a resize with the same button size does not lay
    // the list out again.
    if (m_list->contentsMargins() != list)
        m_list->setContentsMargins(list);
}

void StaffScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Pushed as a page, the screen leads back; in a sheet, the sheet closes itself.
    m_back->setVisible(!ui::Layer::of(this) && ui::Navigator::of(this));
}

QList<CoachMarkStep> StaffScreen::tourSteps()
{
    // No steps means no tour.
    QList<CoachMarkStep> steps = ScreenTours::steps(ScreenTours::employeesManagement);
    if (steps.isEmpty())
        return {};
    // The first step always points at the add button.
    steps[0].target = CoachMarkStep::widget(m_add);
    if (steps.size() > 1) {
        const QList<StaffLine *> shown = lines();
        // The second step targets the first line's button column only when a line exists;
        // otherwise it keeps the step's own target.
        if (!shown.isEmpty())
            steps[1].target = CoachMarkStep::widget(shown.first()->editButton()->parentWidget());
    }
    return steps;
}

} // namespace brisq::app::staff
