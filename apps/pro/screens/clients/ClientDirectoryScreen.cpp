/*
 * Shows the salon's client directory in two faces, phone and desktop, held in m_faces and switched
 * by chooseFace from the layout's desktop flag. Both faces write the same search, segment filter
 * and selection fields and share one ClientListModel, so their lists always hold the same entries.
 * The loader owns the fetched state, and its changed signal drives render. render picks the
 * loading, failed, empty or content page and syncs the sort controls, then renderList recomputes
 * the visible entries and renderAside fills the side card. Loading starts on the first show unless
 * present, presentError or a load already marked the screen started, and export, segments and
 * record opening run as coroutines started from click handlers without being awaited.
 */
#include "apps/pro/screens/clients/ClientDirectoryScreen.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/clients/ClientDirectoryTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/relation/RelationTexts.h"
#include "apps/pro/navigation/Navigation.h"
#include "apps/pro/screens/clients/ClientDirectoryAside.h"
#include "apps/pro/screens/clients/ClientDirectoryExport.h"
#include "apps/pro/screens/clients/ClientDirectoryList.h"
#include "apps/pro/screens/clients/SegmentSheet.h"
#include "apps/pro/theme/ClientDirectoryStyles.h"
#include "apps/pro/utils/SalonZone.h"
#include "apps/pro/widgets/common/AppLoader.h"
#include "apps/pro/widgets/common/CardText.h"
#include "apps/pro/widgets/common/EmptyState.h"
#include "apps/pro/widgets/common/RefreshButton.h"
#include "apps/pro/widgets/duruvav/DuruvavDesktopHeader.h"
#include "apps/pro/widgets/duruvav/DuruvavGhostButton.h"
#include "apps/pro/widgets/duruvav/DuruvavIconButton.h"
#include "apps/pro/widgets/duruvav/DuruvavLayout.h"
#include "apps/pro/widgets/duruvav/DuruvavPill.h"
#include "apps/pro/widgets/duruvav/DuruvavSearchField.h"
#include "apps/pro/widgets/duruvav/DuruvavSegmented.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace brisq::app::clients {

using shared::ClientSegment;
using shared::DirectorySort;

namespace {

const st::ClientDirectoryStyle &s = st::clientDirectory;

// Indices of the pages stateStack adds, in the order it adds them; render passes them straight to
// setCurrentIndex, so this enum and that add order must change together.
enum StatePage { Loading, Failed, NoClient, Content };
// Indices in m_phoneRows and m_desktopRows: the no-match label is added first and the list second.
enum RowsPage { NoMatch, Rows };

// Encodes a sort as its integer in text, the value DuruvavSegmented works with; the sort control's
// changed handler turns it back with toInt and a cast, so the two must stay inverse.
QString sortValue(DirectorySort sort)
{
    return QString::number(int(sort));
}

// A page with the content in its middle; `alignment` 0 gives it the whole width (a block
// whose wrapped text needs its height for that width).
QWidget *centred(QWidget *content, Qt::Alignment alignment = Qt::AlignHCenter)
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    // Equal stretches above and below keep the content vertically centred.
    column->addStretch(1);
    column->addWidget(content, 0, alignment);
    column->addStretch(1);
    return page;
}

// A new label is built for each face, since one widget can sit in only one stack.
QLabel *noMatchLabel()
{
    QLabel *label = cardText(noMatchText(), s.line, &AppThemeColors::textSecondary);
    label->setObjectName(QStringLiteral("clientNoMatch"));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setContentsMargins(0, 24, 0, 0);
    return label;
}

} // namespace

ClientDirectoryScreen::ClientDirectoryScreen(backend::SupabaseClient *client, QWidget *parent)
    : QWidget(parent)
    , m_loader(new shared::ClientDirectoryLoader(client, this))
    , m_model(new ClientListModel(this))
    , m_faces(new QStackedWidget)
{
    setObjectName(QStringLiteral("clientDirectoryScreen"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_faces);
    // The phone face goes in at index 0 and the desktop face at index 1; chooseFace relies on that
    // order.
    m_faces->addWidget(buildPhoneFace());
    m_faces->addWidget(buildDesktopFace());
    // Every loader change re-renders both faces, whichever one is visible.
    connect(m_loader, &shared::ClientDirectoryLoader::changed, this, &ClientDirectoryScreen::render);
    // Re-rendering on a language change updates the texts that render and renderList set, such as
    // the count and the filter pill; labels set once while building are not touched here.
    AppLocalizationsX::onLanguageChanged(this, [this] { render(); });
    // The face is chosen again on show and on resize, since the layout that decides it may only be
    // found at the first show.
    chooseFace();
    render();
}

// Wraps a face's content in a four-page stack whose order matches StatePage: spinner, error with
// retry, no-client message, content. Each face calls it once, so each gets its own copies of these
// pages.
QStackedWidget *ClientDirectoryScreen::stateStack(QWidget *content)
{
    auto *stack = new QStackedWidget;
    stack->addWidget(centred(new AppLoader));
    // The retry action starts a fresh load rather than a refresh.
    auto *failed = new EmptyState({.icon = KitIcon::CloudError,
                                   .title = {},
                                   .message = {},
                                   .actionLabel = common::retryLabel(),
                                   .onAction = [this] { startLoad(); },
                                   .error = true});
    failed->setObjectName(QStringLiteral("clientDirectoryError"));
    stack->addWidget(centred(failed, {}));
    auto *none = new EmptyState({.icon = KitIcon::People,
                                 .title = noClientYetText(),
                                 .message = {},
                                 .actionLabel = {},
                                 .onAction = {},
                                 .error = false});
    none->setObjectName(QStringLiteral("clientDirectoryEmpty"));
    stack->addWidget(centred(none, {}));
    stack->addWidget(content);
    return stack;
}

QWidget *ClientDirectoryScreen::buildPhoneFace()
{
    auto *face = new QWidget;
    face->setObjectName(QStringLiteral("clientDirectoryPhone"));
    auto *column = new QVBoxLayout(face);
    column->setContentsMargins(s.phonePadding);
    column->setSpacing(s.phoneGap);

    auto *head = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(cardText(directoryTitle(), st::font::sectionTitle, &AppThemeColors::textPrimary));
    // render fills this text and hides the label while loading or failing, when countText is
    // empty.
    m_phoneCount = cardText(QString(), s.countLine, &AppThemeColors::textSecondary);
    m_phoneCount->setObjectName(QStringLiteral("clientCount"));
    titles->addWidget(m_phoneCount);
    head->addLayout(titles, 1);
    // renderList later replaces this label and selected look with those of the current filter.
    m_filterPill = new DuruvavPill(allSegmentsLabel(), false);
    m_filterPill->setObjectName(QStringLiteral("segmentFilterButton"));
    m_filterPill->setToolTip(segmentFilterTooltip());
    // The sheet runs as a coroutine whose task is dropped here; openSegmentSheet checks with a
    // QPointer that the screen still exists after the sheet closes.
    connect(m_filterPill, &QAbstractButton::clicked, this, [this] {
        [[maybe_unused]] QCoro::Task<void> sheet = openSegmentSheet();
    });
    head->addWidget(m_filterPill, 0, Qt::AlignVCenter);
    head->addWidget(new RefreshButton([this] { refresh(); }), 0, Qt::AlignVCenter);
    column->addLayout(head);

    auto *block = new QWidget;
    auto *blockColumn = new QVBoxLayout(block);
    blockColumn->setContentsMargins(0, 0, 0, 0);
    blockColumn->setSpacing(s.phoneGap);
    m_phoneSearch = new DuruvavSearchField(searchHint());
    m_phoneSearch->setObjectName(QStringLiteral("clientSearchPhone"));
    m_phoneSearch->setMinimumWidth(0); // the phone's field takes the whole width
    m_phoneSearch->setMaximumWidth(QWIDGETSIZE_MAX);
    m_phoneSearch->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Both search fields feed setSearch, which copies the text into the other field.
    connect(m_phoneSearch, &DuruvavSearchField::changed, this, &ClientDirectoryScreen::setSearch);
    blockColumn->addWidget(m_phoneSearch);

    auto *sortBar = new QHBoxLayout;
    sortBar->setSpacing(s.badgeGap);
    sortBar->addWidget(cardText(kit::labelText(sortLabel()), s.columnLabel, &AppThemeColors::textSecondary));
    m_spentPill = new DuruvavPill(sortName(DirectorySort::Spent), false);
    m_visitsPill = new DuruvavPill(sortName(DirectorySort::Appointments), false);
    // render swaps the arrow to match the loader's ascending flag.
    m_orderPill = new DuruvavPill(QStringLiteral("↓"), false);
    m_orderPill->setObjectName(QStringLiteral("sortOrderButton"));
    m_orderPill->setToolTip(orderTooltip());
    m_orderPill->setAccessibleName(orderTooltip());
    // The phone offers only the amount and visits sorts; recency exists only on the desktop
    // control, which is why phonePill returns nullptr for it.
    connect(m_spentPill, &QAbstractButton::clicked, this, [this] { m_loader->setSort(DirectorySort::Spent); });
    connect(m_visitsPill, &QAbstractButton::clicked, this,
            [this] { m_loader->setSort(DirectorySort::Appointments); });
    // Wired straight to the loader; the arrow on the pill changes only when render runs.
    connect(m_orderPill, &QAbstractButton::clicked, m_loader, &shared::ClientDirectoryLoader::toggleOrder);
    sortBar->addWidget(m_spentPill);
    sortBar->addWidget(m_visitsPill);
    sortBar->addWidget(m_orderPill);
    sortBar->addStretch(1);
    // renderExport enables this button only when an export may start.
    m_phoneExport = new DuruvavIconButton(KitIcon::Inbox, exportLabel());
    m_phoneExport->setObjectName(QStringLiteral("exportPhone"));
    connect(m_phoneExport, &QAbstractButton::clicked, this, [this] {
        [[maybe_unused]] QCoro::Task<void> running = exportClients();
    });
    sortBar->addWidget(m_phoneExport);
    // renderExport shows this button only to the salon owner.
    m_phoneRelation = new DuruvavIconButton(KitIcon::Chat, relation::relationTitle());
    m_phoneRelation->setObjectName(QStringLiteral("relationPhone"));
    connect(m_phoneRelation, &QAbstractButton::clicked, this,
            [this] { navigation::show(this, to::Relation{}); });
    sortBar->addWidget(m_phoneRelation);
    // renderExport enables this button once the owner id is known.
    m_phoneSegments = new DuruvavIconButton(KitIcon::Star, segmentsLabel());
    m_phoneSegments->setObjectName(QStringLiteral("segmentsPhone"));
    connect(m_phoneSegments, &QAbstractButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<void> opened = openSegments(); });
    sortBar->addWidget(m_phoneSegments);
    blockColumn->addLayout(sortBar);

    m_phoneRows = new QStackedWidget;
    m_phoneRows->addWidget(noMatchLabel());
    // Both lists read the same model, so filtering once in renderList updates the two faces.
    m_phoneList = new ClientList(RowShape::Phone, m_model);
    // A phone row always opens the record; only desktop rows may select instead.
    connect(m_phoneList, &ClientList::clientClicked, this, [this](const QString &id) {
        [[maybe_unused]] QCoro::Task<void> opened = openRecord(id);
    });
    m_phoneRows->addWidget(m_phoneList);
    blockColumn->addWidget(m_phoneRows, 1);

    // Only the search, sort bar and list are swapped for the state pages; the title, count, filter
    // pill and refresh button above stay in every state.
    m_phoneState = stateStack(block);
    column->addWidget(m_phoneState, 1);
    return face;
}

QWidget *ClientDirectoryScreen::buildDesktopFace()
{
    auto *face = new QWidget;
    face->setObjectName(QStringLiteral("clientDirectoryDesktop"));
    auto *column = new QVBoxLayout(face);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The desktop field keeps the fixed width from the style, unlike the phone field that
    // stretches.
    m_desktopSearch = new DuruvavSearchField(searchHint(), s.desktopSearchWidth);
    m_desktopSearch->setObjectName(QStringLiteral("clientSearchDesktop"));
    connect(m_desktopSearch, &DuruvavSearchField::changed, this, &ClientDirectoryScreen::setSearch);
    QLabel *sortWord = cardText(kit::labelText(sortLabel()), s.columnLabel, &AppThemeColors::textSecondary);
    sortWord->setWordWrap(false);
    QList<DuruvavChoice> sorts;
    // The desktop control lists all three sorts, recency included.
    for (DirectorySort sort : {DirectorySort::Spent, DirectorySort::Appointments, DirectorySort::Recency})
        sorts.append({sortValue(sort), sortName(sort)});
    // Appointments is only the initial selection; render overwrites it with the loader's sort.
    m_sortControl = new DuruvavSegmented(sorts, sortValue(DirectorySort::Appointments));
    m_sortControl->setObjectName(QStringLiteral("sortControl"));
    connect(m_sortControl, &DuruvavChoiceRow::changed, this,
            [this](const QString &value) { m_loader->setSort(DirectorySort(value.toInt())); });
    m_desktopExport = new DuruvavGhostButton(KitIcon::Inbox, exportLabel());
    m_desktopExport->setObjectName(QStringLiteral("exportDesktop"));
    connect(m_desktopExport, &QAbstractButton::clicked, this, [this] {
        [[maybe_unused]] QCoro::Task<void> running = exportClients();
    });
    m_desktopRelation = new DuruvavGhostButton(KitIcon::Chat, relation::relationTitle());
    m_desktopRelation->setObjectName(QStringLiteral("relationDesktop"));
    connect(m_desktopRelation, &QAbstractButton::clicked, this,
            [this] { navigation::show(this, to::Relation{}); });
    DuruvavDesktopHeader::Options options;
    options.title = directoryTitle();
    options.actions = {m_desktopSearch, sortWord, m_sortControl, m_desktopExport,
                       m_desktopRelation};
    options.maxWidth = s.bodyMaxWidth;
    // The refresh button is appended after the other actions, so it ends the header row.
    options.actions.append(new RefreshButton([this] { refresh(); }));
    m_header = new DuruvavDesktopHeader(options);
    column->addWidget(m_header);

    auto *table = new QWidget;
    auto *tableColumn = new QVBoxLayout(table);
    tableColumn->setContentsMargins(0, 0, 0, 0);
    tableColumn->setSpacing(0);
    m_desktopList = new ClientList(RowShape::Desktop, m_model);
    // The column header is built over the desktop list itself.
    tableColumn->addWidget(new ClientTableHeader(m_desktopList));
    m_desktopRows = new QStackedWidget;
    m_desktopRows->addWidget(noMatchLabel());
    m_desktopRows->addWidget(m_desktopList);
    tableColumn->addWidget(m_desktopRows, 1);
    // Desktop clicks go through clickDesktopRow, which selects when the side card is shown and
    // opens the record otherwise.
    connect(m_desktopList, &ClientList::clientClicked, this, &ClientDirectoryScreen::clickDesktopRow);
    // Only the table is swapped for the state pages; the header with search, sort and export stays
    // visible while loading or failing.
    m_desktopState = stateStack(table);

    auto *body = new QWidget;
    // The body is capped at bodyMaxWidth; resizeEvent centres it by giving m_bodyRow equal side
    // margins.
    body->setMaximumWidth(s.bodyMaxWidth);
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_desktopState, 1);
    // A one-pixel line whose colour comes from the palette that renderAside sets, so it follows
    // the theme.
    m_divider = new QWidget;
    m_divider->setFixedWidth(1);
    m_divider->setAutoFillBackground(true);
    row->addWidget(m_divider);
    m_aside = new ClientDirectoryAside;
    // A segment in the side card toggles the filter, so clicking the active one clears it.
    connect(m_aside, &ClientDirectoryAside::segmentClicked, this, &ClientDirectoryScreen::toggleSegment);
    connect(m_aside, &ClientDirectoryAside::closeClicked, this, &ClientDirectoryScreen::clearSelection);
    connect(m_aside, &ClientDirectoryAside::openClicked, this, [this] {
        // The open action does nothing when no client is selected.
        if (m_selectedId) {
            [[maybe_unused]] QCoro::Task<void> opened = openRecord(*m_selectedId);
        }
    });
    row->addWidget(m_aside);
    // This row exists only to carry the side margins that centre the body.
    m_bodyRow = new QHBoxLayout;
    m_bodyRow->addWidget(body, 1);
    column->addLayout(m_bodyRow, 1);
    return face;
}

void ClientDirectoryScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The layout is looked up at the first show, when the screen has its ancestors, and connected
    // once; until then chooseFace decides without it.
    if (!m_layout) {
        m_layout = DuruvavLayout::maybeOf(this);
        if (m_layout)
            connect(m_layout, &DuruvavLayout::desktopChanged, this, &ClientDirectoryScreen::chooseFace);
    }
    chooseFace();
    // again is true only from the second show on, since m_shown is set just after.
    const bool again = m_shown;
    m_shown = true;
    // A first show loads unless something already started the screen; a later show that the
    // program caused refreshes, while a spontaneous one, such as a restored window, does not.
    if (!m_started)
        startLoad();
    else if (again && !event->spontaneous()) // shown again in the program, not by the system
        refresh();
}

// Marks the screen started so its first show does not load over the given entries.
void ClientDirectoryScreen::present(QString ownerId, QList<shared::DirectoryClient> clients)
{
    m_started = true;
    m_loader->present(std::move(ownerId), std::move(clients));
}

void ClientDirectoryScreen::presentError()
{
    m_started = true;
    m_loader->presentError();
}

void ClientDirectoryScreen::startLoad()
{
    m_started = true;
    // The load task is dropped; render follows its progress through the loader's changed signal.
    [[maybe_unused]] QCoro::Task<void> loading = m_loader->load();
}

void ClientDirectoryScreen::refresh()
{
    m_started = true;
    [[maybe_unused]] QCoro::Task<void> loading = m_loader->refresh();
}

// Width decides the centring margins, the face and whether the side card shows, so all three are
// redone on each resize.
void ClientDirectoryScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The desktop body at most 1120 wide, centred.
    const int side = std::max(0, (width() - s.bodyMaxWidth) / 2);
    m_bodyRow->setContentsMargins(side, 0, side, 0);
    chooseFace();
    renderAside();
}

void ClientDirectoryScreen::chooseFace()
{
    const bool desktop = DuruvavLayout::isDesktopOf(this);
    m_desktopFace = desktop;
    for (int i = 0; i < m_faces->count(); ++i) {
        QWidget *face = m_faces->widget(i);
        // Index 1 is the desktop face, so shown is true for it on a desktop layout and for index 0
        // otherwise.
        const bool shown = (i == 1) == desktop;
        // The hidden face gets an Ignored policy so its size hints do not count in the stack's
        // size, keeping a wide desktop face from forcing a minimum on a phone window.
        face->setSizePolicy(shown ? QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred)
                                  : QSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored));
    }
    m_faces->setCurrentIndex(desktop ? 1 : 0);
}

bool ClientDirectoryScreen::showsAside() const
{
    // The body never grows past bodyMaxWidth, so any width beyond the cap counts as the cap when
    // compared with asideFrom.
    return std::min(width(), s.bodyMaxWidth) >= s.asideFrom;
}

bool ClientDirectoryScreen::mayExport() const
{
    // Both conditions are needed: no export already running, and a known owner id to export for.
    return !m_exporting && !m_loader->state().ownerId.isEmpty();
}

const QList<shared::DirectoryClient> &ClientDirectoryScreen::shownClients() const
{
    return m_model->clients();
}

DuruvavPill *ClientDirectoryScreen::phonePill(DirectorySort sort) const
{
    if (sort == DirectorySort::Spent)
        return m_spentPill;
    // Recency has no phone pill, so it gives nullptr.
    return sort == DirectorySort::Appointments ? m_visitsPill : nullptr;
}

// Counts every client the loader holds, not only the filtered ones the list shows.
QString ClientDirectoryScreen::countText() const
{
    const shared::ClientDirectoryState &state = m_loader->state();
    if (state.loading || state.error)
        return QString();
    return clientCountText(int(state.clients.size()));
}

void ClientDirectoryScreen::render()
{
    const shared::ClientDirectoryState &state = m_loader->state();
    // Loading is checked first, then error, then an empty directory; any other state shows the
    // content.
    int page = Content;
    if (state.loading)
        page = Loading;
    else if (state.error)
        page = Failed;
    else if (state.clients.isEmpty())
        page = NoClient;
    m_phoneState->setCurrentIndex(page);
    m_desktopState->setCurrentIndex(page);
    m_phoneCount->setText(countText());
    m_phoneCount->setVisible(!countText().isEmpty());
    m_header->setTitle(QString(), directoryTitle(), countText());
    // The filter pill only shows when there are clients to filter.
    m_filterPill->setVisible(page == Content);
    m_spentPill->setSelected(state.sort == DirectorySort::Spent);
    m_visitsPill->setSelected(state.sort == DirectorySort::Appointments);
    m_orderPill->setText(state.ascending ? QStringLiteral("↑") : QStringLiteral("↓"));
    // Keeps the desktop control in step when the sort was changed from the phone pills or
    // elsewhere.
    m_sortControl->setSelected(sortValue(state.sort));
    renderExport();
    // renderList runs last, after the loader's state is shown, and itself ends with the side card.
    renderList();
}

void ClientDirectoryScreen::renderList()
{
    // One timestamp serves both the filtering and the model, so segment membership and the row
    // texts agree.
    const QDateTime now = salonNow();
    const shared::ClientDirectoryState &state = m_loader->state();
    // The visible entries are recomputed from all of the loader's clients, the search and the
    // filter each time, never from the previous visible list.
    m_model->setClients(shared::visibleClients(state.clients, m_search, m_filter, now), now);
    // An empty result shows the no-match label; an empty directory is handled earlier by the
    // NoClient state page.
    const int rows = m_model->clients().isEmpty() ? NoMatch : Rows;
    m_phoneRows->setCurrentIndex(rows);
    m_desktopRows->setCurrentIndex(rows);
    m_filterPill->setSelected(m_filter.has_value());
    m_filterPill->setText(m_filter ? segmentLabel(*m_filter) : allSegmentsLabel());
    // The selected id is passed even when the filter hides that row; an empty string stands for no
    // selection.
    m_desktopList->setSelectedId(m_selectedId.value_or(QString()));
    renderAside();
}

void ClientDirectoryScreen::renderAside()
{
    const bool shown = showsAside();
    m_aside->setVisible(shown);
    m_divider->setVisible(shown);
    // The divider's colour is set on each call so it follows a theme change.
    QPalette palette = m_divider->palette();
    palette.setColor(QPalette::Window, AppThemeColors::of(this).divider);
    m_divider->setPalette(palette);
    // When the card is hidden, its content is not rebuilt.
    if (!shown)
        return;
    const QDateTime now = salonNow();
    const shared::ClientDirectoryState &state = m_loader->state();
    // The selected client is looked up among all clients, not only the visible ones; if it is
    // gone, for example after a refresh, the segment card shows while m_selectedId stays set.
    if (m_selectedId) {
        for (const shared::DirectoryClient &client : state.clients) {
            if (client.id == *m_selectedId) {
                m_aside->showClient(client, now);
                return;
            }
        }
    }
    // The counts cover every client, and the current filter is passed so the card can mark it.
    m_aside->showSegments(shared::segmentCounts(state.clients, now), m_filter);
}

void ClientDirectoryScreen::renderExport()
{
    m_phoneExport->setEnabled(mayExport());
    m_desktopExport->setEnabled(mayExport());
    const bool ownerKnown = !m_loader->state().ownerId.isEmpty();
    // The segments page only needs the owner id, so this button does not wait for a running
    // export.
    m_phoneSegments->setEnabled(ownerKnown);
    // The targeted offers are sent on the salon's quota: the owner's screen only.
    const bool owner = ownerKnown && m_loader->state().viewerIsOwner;
    m_phoneRelation->setVisible(owner);
    m_desktopRelation->setVisible(owner);
}

QCoro::Task<void> ClientDirectoryScreen::openSegments()
{
    // Nothing is opened until the loader knows whose directory this is.
    const QString ownerId = m_loader->state().ownerId;
    if (ownerId.isEmpty())
        co_return;
    const to::ClientSegments segments{ownerId};
    co_await navigation::open(this, segments);
}

void ClientDirectoryScreen::setSearch(const QString &text)
{
    m_search = text;
    // Each field is set only when its text differs, so the field the user typed in is left alone.
    if (m_phoneSearch->text() != text)
        m_phoneSearch->setText(text);
    if (m_desktopSearch->text() != text)
        m_desktopSearch->setText(text);
    renderList();
}

void ClientDirectoryScreen::toggleSegment(ClientSegment segment)
{
    // Example: with the filter on X, toggling X clears it, while toggling Y replaces it with Y.
    setSegmentFilter(m_filter == segment ? std::nullopt : std::optional(segment));
}

void ClientDirectoryScreen::setSegmentFilter(std::optional<ClientSegment> filter)
{
    // The selection is kept when the filter changes, even if the selected row is filtered out.
    m_filter = filter;
    renderList();
}

void ClientDirectoryScreen::clickDesktopRow(const QString &clientId)
{
    // Without the side card, a click opens the record instead of selecting.
    if (!showsAside()) {
        [[maybe_unused]] QCoro::Task<void> opened = openRecord(clientId);
        return;
    }
    // Clicking the selected row again clears the selection.
    selectClient(m_selectedId == clientId ? std::nullopt : std::optional(clientId));
}

void ClientDirectoryScreen::selectClient(std::optional<QString> clientId)
{
    // renderList then updates both the row highlight and the side card.
    m_selectedId = std::move(clientId);
    renderList();
}

void ClientDirectoryScreen::clearSelection()
{
    selectClient(std::nullopt);
}

QCoro::Task<void> ClientDirectoryScreen::exportClients()
{
    if (!mayExport())
        co_return;
    // The export is awaited, and the screen may be destroyed meanwhile; the QPointer tells whether
    // its members may still be touched afterwards.
    QPointer<ClientDirectoryScreen> self(this);
    // Set before the await, so mayExport turns false and both buttons are disabled, blocking a
    // second export while this one runs.
    m_exporting = true;
    renderExport();
    co_await exportClientDirectory(this, m_loader->state().ownerId);
    if (!self)
        co_return;
    m_exporting = false;
    renderExport();
}

QCoro::Task<void> ClientDirectoryScreen::openSegmentSheet()
{
    QPointer<ClientDirectoryScreen> self(this);
    // The counts and the total are taken before the sheet opens and are not updated while it is
    // open.
    const QDateTime now = salonNow();
    const shared::ClientDirectoryState &state = m_loader->state();
    const std::optional<SegmentChoice> choice = co_await chooseSegment(
        this, shared::segmentCounts(state.clients, now), int(state.clients.size()), m_filter);
    // A closed sheet without a choice leaves the filter as it was.
    if (!self || !choice)
        co_return;
    setSegmentFilter(choice->segment);
}

QCoro::Task<void> ClientDirectoryScreen::openRecord(QString clientId)
{
    // The record is a page over the directory, which is read again when shown again.
    const QString owner = m_loader->state().ownerId;
    // An empty owner id is passed as none rather than as an empty string.
    std::optional<QString> ownerId;
    if (!owner.isEmpty())
        ownerId = owner;
    const to::ClientRecord record{clientId, ownerId};
    co_await navigation::open(this, record);
}

void ClientDirectoryScreen::paintEvent(QPaintEvent *)
{
    // A plain QWidget subclass paints no background itself, so the theme's background colour is
    // filled on each paint.
    QPainter(this).fillRect(rect(), AppThemeColors::of(this).background);
}

} // namespace brisq::app::clients
