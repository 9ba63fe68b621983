/*
 * Shows the signed-in professional's services, split into groups, under a heading that counts
 * them, with an add button. reload runs the loader and keeps the last list when it fails; render
 * then rebuilds the whole body from m_services and m_groupOrder each time. Edits open the form
 * sheet, which reloads after a save. Deletes confirm, remove and reload. Drags within a group and
 * a new group order are shown first, then written, and put back if the write fails. Every
 * coroutine holds a QPointer and stops after an await once the section is gone.
 */
#include "apps/pro/screens/services/ServicesSection.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/services/ServiceTexts.h"
#include "apps/pro/screens/services/GroupOrderSheet.h"
#include "apps/pro/screens/services/ReorderableColumn.h"
#include "apps/pro/screens/services/ServiceFormSheet.h"
#include "apps/pro/screens/services/ServiceTile.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/common/AppLoader.h"
#include "apps/pro/widgets/common/ConfirmDeletion.h"
#include "apps/pro/widgets/common/LayoutClearing.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/common/VariantButton.h"
#include "apps/pro/widgets/duruvav/SectionRule.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Presenter.h"
#include "platform/ui/SnackBar.h"
#include "platform/ui/StandardDialogs.h"
#include "shared_lib/catalogue/ServiceOrder.h"
#include "shared_lib/constants/CatalogueTables.h"
#include "shared_lib/services/ProfessionalService.h"
#include "shared_lib/services/ServiceCatalogueService.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisq::app::services {

namespace {

namespace key = shared::tables::services::legacy;

// Labels under which failures are logged, one per kind of read or write.
const QString kLoadLabel = QStringLiteral("Erreur chargement services");
const QString kSortLabel = QStringLiteral("Erreur sauvegarde ordre services");
const QString kGroupsLabel = QStringLiteral("Erreur sauvegarde ordre groupes");

// A count of 0 gives the bare label; 3 gives the label followed by " · 3".
QString headingText(int count)
{
    const QString label = common::myServicesLabel();
    return count > 0 ? label + QStringLiteral(" · ") + QString::number(count) : label;
}

// The default loader. A failed group-order read is logged under the load label and leaves
// groupOrder at its default, so the services still show in the order grouping gives them.
QCoro::Task<ServicesSection::Listing> readListing()
{
    // Both reads run at once; a failed group order only costs the chosen order.
    QCoro::Task<QVariantList> services = shared::ServiceCatalogueService().myServices();
    QCoro::Task<backend::Outcome<QStringList>> order =
        backend::outcomeOf(shared::ProfessionalService::instance().getServiceGroupOrder());
    ServicesSection::Listing listing;
    listing.services = co_await std::move(services);
    const backend::Outcome<QStringList> orderRead = co_await std::move(order);
    if (orderRead.ok())
        listing.groupOrder = orderRead.value();
    else
        logError(kLoadLabel, orderRead.error());
    co_return listing;
}

} // namespace

// An empty loader falls back to readListing.
ServicesSection::ServicesSection(Loader loader, QWidget *parent)
    : blocks::ServicesBlock(parent)
    , m_loader(loader ? std::move(loader) : Loader(&readListing))
    , m_heading(nullptr)
    , m_body(new QWidget(this))
    , m_bodyColumn(new QVBoxLayout(m_body))
{
    setObjectName(QStringLiteral("servicesSection"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(st::services.rowGap);
    QPushButton *add = variantButton(addWord(), ButtonVariant::Text, this);
    add->setObjectName(QStringLiteral("addServiceButton"));
    connect(add, &QPushButton::clicked, this, [this] { openForm({}); });
    // The heading must exist before render() runs, because render sets its label on every pass.
    m_heading = new SectionRule(headingText(0), add, this);
    column->addWidget(m_heading);
    m_bodyColumn->setContentsMargins(0, 0, 0, 0);
    m_bodyColumn->setSpacing(st::services.listGap);
    column->addWidget(m_body);
    render();
    // The first render has already shown the empty state; the load is started here and is not
    // awaited by the constructor.
    [[maybe_unused]] QCoro::Task<void> loading = reload();
}

ReorderableColumn *ServicesSection::groupList(const QString &groupKey) const
{
    return m_lists.value(groupKey);
}

QWidget *ServicesSection::groupHeader(const QString &groupKey) const
{
    return m_headers.value(groupKey);
}

// Loading is set and the old failure cleared before the read, so render shows the loader (when
// there is no list yet) and drops the stale error view.
QCoro::Task<void> ServicesSection::reload()
{
    QPointer<ServicesSection> self(this);
    m_loading = true;
    m_loadFailed = false;
    render();
    // outcomeOf turns the loader's result or failure into one Outcome checked below.
    const backend::Outcome<Listing> read = co_await backend::outcomeOf(m_loader());
    if (!self)
        co_return;
    m_loading = false;
    m_loadFailed = !read.ok();
    if (read.ok()) {
        m_services = read.value().services;
        m_groupOrder = read.value().groupOrder;
    } else {
        logError(kLoadLabel, read.error()); // the list shown stays, under the failure
    }
    render();
}

void ServicesSection::retryLoad()
{
    [[maybe_unused]] QCoro::Task<void> loading = reload();
}

// The maps of lists and headers and the reorder button pointer are reset because their widgets are
// cleared with the layout. Cases: a failure with services shows the error view above the old list;
// a failure with no services shows only the error; loading with no services shows the loader;
// otherwise an empty list shows the "no service" note. rendered is emitted on both return paths.
void ServicesSection::render()
{
    m_heading->setLabel(headingText(int(m_services.size())));
    clearLayout(m_bodyColumn);
    m_lists.clear();
    m_headers.clear();
    m_groupOrderButton = nullptr;
    if (m_loadFailed) {
        auto *failed = new LoadErrorView([this] { retryLoad(); }, true, m_body);
        failed->setObjectName(QStringLiteral("servicesLoadError"));
        m_bodyColumn->addWidget(failed);
    }
    if (m_services.isEmpty()) {
        if (m_loading)
            m_bodyColumn->addWidget(new AppLoader(m_body));
        else if (!m_loadFailed)
            m_bodyColumn->addWidget(noteLabel(common::noServiceDefinedText(), m_body));
        Q_EMIT rendered();
        return;
    }
    const QList<shared::ServiceGroup> groups = shared::groupedServices(m_services, m_groupOrder);
    const QStringList named = shared::namedGroupKeys(groups);
    // The reorder button appears only with at least two named groups, since one group has nothing
    // to order.
    if (named.size() >= 2) {
        QPushButton *reorder =
            variantButton(services::reorderGroupsLabel(), ButtonVariant::Text, m_body);
        reorder->setObjectName(QStringLiteral("reorderGroupsButton"));
        connect(reorder, &QPushButton::clicked, this,
                [this] { [[maybe_unused]] QCoro::Task<void> editing = editGroupOrder(); });
        m_bodyColumn->addWidget(reorder, 0, Qt::AlignLeft);
        m_groupOrderButton = reorder;
    }
    for (const shared::ServiceGroup &group : groups)
        m_bodyColumn->addWidget(buildGroup(group.key, group.services, !named.isEmpty()));
    Q_EMIT rendered();
}

// Object names are built from the group key. A headed group with an empty key is labelled with the
// "others" text and its count, e.g. "Others (3)".
QWidget *ServicesSection::buildGroup(const QString &groupKey, const QVariantList &services,
                                     bool headed)
{
    auto *box = new QWidget(m_body);
    box->setObjectName(QStringLiteral("svc_group_") + groupKey);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, headed ? st::services.groupGap : 0, 0, 0);
    column->setSpacing(st::services.rowGap);
    if (headed) {
        const QString label = groupKey.isEmpty() ? common::othersLabel() : groupKey;
        QLabel *header = themedLabel(label + QStringLiteral(" (") +
                                         QString::number(services.size()) + QLatin1Char(')'),
                                     st::font::smallStrong, &AppThemeColors::ink, box);
        column->addWidget(header);
        m_headers.insert(groupKey, header);
    }
    auto *list = new ReorderableColumn(box);
    list->setObjectName(QStringLiteral("svc_list_") + groupKey);
    QList<QWidget *> lines;
    QList<DragHandle *> handles;
    for (const QVariant &value : services) {
        const QVariantMap service = value.toMap();
        auto *tile = new ServiceTile(service, list);
        const QString id = service.value(key::id).toString();
        // The service map is captured by value, so the form receives the map as it was when this
        // tile was rendered.
        connect(tile->editButton(), &QPushButton::clicked, this,
                [this, service] { openForm(service); });
        connect(tile->deleteButton(), &QPushButton::clicked, this,
                [this, id] { [[maybe_unused]] QCoro::Task<void> deleting = deleteService(id); });
        lines.append(tile);
        handles.append(tile->handle());
    }
    list->setLines(lines, handles);
    // from and to are positions within this group's list only; reorderInGroup maps them back onto
    // the whole list.
    connect(list, &ReorderableColumn::moved, this, [this, groupKey](int from, int to) {
        [[maybe_unused]] QCoro::Task<void> moving = reorderInGroup(groupKey, from, to);
    });
    column->addWidget(list);
    m_lists.insert(groupKey, list);
    return box;
}

// An empty map opens the form for a new service. The save callback reloads only if this section
// still exists.
void ServicesSection::openForm(const QVariantMap &service)
{
    QPointer<ServicesSection> self(this);
    ServiceFormSheet::open(this, service, [self] {
        if (self) {
            [[maybe_unused]] QCoro::Task<void> loading = self->reload();
        }
    });
}

void ServicesSection::orderNotSaved()
{
    ui::Presenter(this).showSnackBar(services::orderSaveFailedText(), ui::SnackTone::Danger);
}

// The group's services are gathered in list order. Only their renumbered sort orders are written,
// while the move is applied to the local list and rendered first, so the tile stays where it was
// dropped.
QCoro::Task<void> ServicesSection::reorderInGroup(QString groupKey, int from, int to)
{
    QPointer<ServicesSection> self(this);
    const QVariantList before = m_services;
    QVariantList group;
    for (const QVariant &service : before) {
        if (shared::groupKeyOf(service.toMap()) == groupKey)
            group.append(service);
    }
    const QVariantList renumbered = shared::reorderedGroup(group, from, to);
    m_services = shared::withGroupReordered(before, groupKey, from, to);
    render();
    const backend::Outcome<void> written =
        co_await backend::outcomeOf(shared::ServiceCatalogueService().writeSortOrders(renumbered));
    // Nothing more is done after success, or when the section is gone.
    if (!self || written.ok())
        co_return;
    logError(kSortLabel, written.error());
    orderNotSaved();
    // The order before the move, then what the backend holds (some writes may have gone in).
    m_services = before;
    render();
    co_await reload();
}

// The deletion stops when the confirmation is refused or the section is gone. A failed delete
// shows the backend's failure message and still reloads.
QCoro::Task<void> ServicesSection::deleteService(QString serviceId)
{
    QPointer<ServicesSection> self(this);
    const bool sure = co_await confirmDeletion(this, services::deleteServiceQuestion());
    if (!self || !sure)
        co_return;
    const backend::Outcome<void> removed =
        co_await backend::outcomeOf(shared::ServiceCatalogueService().remove(serviceId));
    if (!self)
        co_return;
    if (!removed.ok()) {
        logError(QStringLiteral("Services.delete"), removed.error());
        ui::Presenter(this).showSnackBar(saveFailureMessage(removed.error()), ui::SnackTone::Danger);
        co_await reload(); // the list shows what the backend holds, whatever happened
        co_return;
    }
    // The success snack shows only after the reload, and only if the section survived it.
    co_await reload();
    if (self)
        ui::Presenter(this).showSnackBar(services::serviceDeletedText(), ui::SnackTone::Success);
}

// current holds the named group keys in the order now shown. An empty optional means the sheet was
// dismissed without a choice.
QCoro::Task<void> ServicesSection::editGroupOrder()
{
    QPointer<ServicesSection> self(this);
    const QStringList current =
        shared::namedGroupKeys(shared::groupedServices(m_services, m_groupOrder));
    const std::optional<QStringList> chosen = co_await GroupOrderSheet::ask(this, current);
    if (!self || !chosen)
        co_return;
    co_await saveGroupOrder(*chosen);
}

// The new order is rendered before it is written. On failure the previous order is put back and
// rendered again, with no reload, since only this one value was written.
QCoro::Task<void> ServicesSection::saveGroupOrder(QStringList order)
{
    QPointer<ServicesSection> self(this);
    const QStringList before = m_groupOrder;
    m_groupOrder = order;
    render();
    const backend::Outcome<void> written = co_await backend::outcomeOf(
        shared::ProfessionalService::instance().setServiceGroupOrder(order));
    if (!self || written.ok())
        co_return;
    logError(kGroupsLabel, written.error());
    orderNotSaved();
    m_groupOrder = before;
    render();
}

} // namespace brisq::app::services
