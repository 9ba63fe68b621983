#pragma once

#include "apps/pro/navigation/Block.h"

#include <QCoroTask>
#include <QHash>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

class QVBoxLayout;

namespace brisq::app {
class SectionRule;
}

namespace brisq::app::services {

class ReorderableColumn;

// The signed-in professional's services as the profile shows them: the section heading with
// the count and "Ajouter", then the services grouped in the professional's group order (one
// list without headers while no service has a group), each group reorderable by dragging,
// each service with its edit and delete buttons; "Réorganiser les groupes" from two named
// groups on. A move that cannot be stored is announced and the stored order is shown again. A
// failed read is never shown as no service: the failure shows with its retry, over the list
// shown before.
// The profile embeds it as the services block, made by the composition root.
class ServicesSection : public blocks::ServicesBlock {
    Q_OBJECT
public:
    using Listing = blocks::ServicesListing;
    // Where the list comes from; the default reads the signed-in professional's services and
    // group order.
    using Loader = blocks::ServicesLoader;

    explicit ServicesSection(Loader loader = {}, QWidget *parent = nullptr);

    bool isLoading() const override { return m_loading; }
    bool loadFailed() const override { return m_loadFailed; }
    const QVariantList &services() const override { return m_services; }
    const QStringList &groupOrder() const { return m_groupOrder; }
    // The list of a group (key "" for the unnamed group); null when the group is not shown.
    ReorderableColumn *groupList(const QString &groupKey) const;
    QWidget *groupHeader(const QString &groupKey) const;
    QWidget *groupOrderButton() const { return m_groupOrderButton; }
    SectionRule *heading() const { return m_heading; }

    // Reads the services and the group order again.
    QCoro::Task<void> reload();
    // A drop inside a group: shows the new order, writes it, and puts the stored order back
    // with a message when the write fails.
    QCoro::Task<void> reorderInGroup(QString groupKey, int from, int to);
    // Asks, deletes, reloads.
    QCoro::Task<void> deleteService(QString serviceId);
    // The group order sheet, then the order stored.
    QCoro::Task<void> editGroupOrder();
    QCoro::Task<void> saveGroupOrder(QStringList order);
    void openForm(const QVariantMap &service) override;
    void retryLoad() override;

private:
    void render();
    QWidget *buildGroup(const QString &groupKey, const QVariantList &services, bool headed);
    void orderNotSaved();

    Loader m_loader;
    bool m_loading = true;
    bool m_loadFailed = false;
    QVariantList m_services;
    QStringList m_groupOrder;
    SectionRule *m_heading;
    QWidget *m_body;
    QVBoxLayout *m_bodyColumn;
    QWidget *m_groupOrderButton = nullptr;
    QHash<QString, ReorderableColumn *> m_lists;
    QHash<QString, QWidget *> m_headers;
};

} // namespace brisq::app::services
