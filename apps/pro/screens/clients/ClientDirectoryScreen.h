#pragma once

// The workspace's clients section: the salon's client directory. On a narrow window a header
// with the count and the segment filter, the search field, the sort bar (amount or visits,
// direction, export) and the list; on the desktop a page header with the search, the sort
// (also by recency) and "Exporter", the table and, from 1034 wide, the side card of the
// selected client or of the segments. Both faces share the search, sort, filter and list. A
// row opens the client's record (with the side card, a row selects the client instead). The
// directory is read when first shown and again each time it is shown again (its section
// selected, a page over it closed), and by its refresh action (F5, Ctrl+R), the entries shown
// staying until the new ones arrive. The export needs the salon owner: it is offered once the
// directory knows whose it is, and never twice at once.
#include "shared_lib/clients/ClientDirectoryLoader.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QLabel;
class QStackedWidget;

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::app {
class DuruvavDesktopHeader;
class DuruvavLayout;
class DuruvavPill;
class DuruvavSearchField;
class DuruvavSegmented;
class KitButton;
} // namespace brisq::app

namespace brisq::app::clients {

class ClientDirectoryAside;
class ClientList;
class ClientListModel;

class ClientDirectoryScreen : public QWidget {
    Q_OBJECT
public:
    // client: the backend client to read through; nullptr: the process's.
    explicit ClientDirectoryScreen(backend::SupabaseClient *client = nullptr,
                                   QWidget *parent = nullptr);

    shared::ClientDirectoryLoader *loader() const { return m_loader; }
    // Shows entries read elsewhere (the gallery, tests) instead of loading when first shown.
    void present(QString ownerId, QList<shared::DirectoryClient> clients);
    void presentError();

    void setSearch(const QString &text);
    // Sets the filter; the current one again clears it.
    void toggleSegment(shared::ClientSegment segment);
    void setSegmentFilter(std::optional<shared::ClientSegment> filter);
    // A desktop row's click: select, or clear the selection of the selected client; without
    // the side card, open the record and reload once it closes.
    void clickDesktopRow(const QString &clientId);
    // The client the side card shows (none: the segment card).
    void selectClient(std::optional<QString> clientId);
    void clearSelection();
    // Runs the export (nothing while one runs or before the owner is known).
    QCoro::Task<void> exportClients();
    // Pushes the salon's segments page (once the salon is known).
    QCoro::Task<void> openSegments();
    // Opens the segment sheet of the phone face.
    QCoro::Task<void> openSegmentSheet();
    // Reads the directory again, the entries shown staying until the new ones arrive.
    void refresh();

    bool isDesktopFace() const { return m_desktopFace; }
    bool showsAside() const;
    bool mayExport() const;
    const std::optional<QString> &selectedId() const { return m_selectedId; }
    const std::optional<shared::ClientSegment> &segmentFilter() const { return m_filter; }
    // The entries the list shows now.
    const QList<shared::DirectoryClient> &shownClients() const;
    ClientList *phoneList() const { return m_phoneList; }
    ClientList *desktopList() const { return m_desktopList; }
    ClientDirectoryAside *aside() const { return m_aside; }
    KitButton *phoneExportButton() const { return m_phoneExport; }
    KitButton *desktopExportButton() const { return m_desktopExport; }
    DuruvavPill *phonePill(shared::DirectorySort sort) const;
    QString countText() const;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildPhoneFace();
    QWidget *buildDesktopFace();
    QStackedWidget *stateStack(QWidget *content);
    void chooseFace();
    void render();      // the loader's state: states, counts, sort controls
    void renderList();  // the visible entries and the side card
    void renderAside();
    void renderExport();
    QCoro::Task<void> openRecord(QString clientId);
    void startLoad();

    shared::ClientDirectoryLoader *m_loader;
    ClientListModel *m_model;
    QString m_search;
    std::optional<shared::ClientSegment> m_filter;
    std::optional<QString> m_selectedId;
    bool m_exporting = false;
    bool m_started = false;
    bool m_shown = false; // shown once: a later show reads the directory again
    bool m_desktopFace = false;
    DuruvavLayout *m_layout = nullptr;

    QStackedWidget *m_faces = nullptr;
    // Phone.
    QLabel *m_phoneCount = nullptr;
    DuruvavPill *m_filterPill = nullptr;
    QStackedWidget *m_phoneState = nullptr;
    DuruvavSearchField *m_phoneSearch = nullptr;
    DuruvavPill *m_spentPill = nullptr;
    DuruvavPill *m_visitsPill = nullptr;
    DuruvavPill *m_orderPill = nullptr;
    KitButton *m_phoneExport = nullptr;
    KitButton *m_phoneRelation = nullptr; // "Communiquer"
    KitButton *m_phoneSegments = nullptr;
    QStackedWidget *m_phoneRows = nullptr;
    ClientList *m_phoneList = nullptr;
    // Desktop.
    DuruvavDesktopHeader *m_header = nullptr;
    DuruvavSearchField *m_desktopSearch = nullptr;
    DuruvavSegmented *m_sortControl = nullptr;
    KitButton *m_desktopExport = nullptr;
    KitButton *m_desktopRelation = nullptr; // "Communiquer"
    QStackedWidget *m_desktopState = nullptr;
    QStackedWidget *m_desktopRows = nullptr;
    ClientList *m_desktopList = nullptr;
    QHBoxLayout *m_bodyRow = nullptr;
    QWidget *m_divider = nullptr;
    ClientDirectoryAside *m_aside = nullptr;
};

} // namespace brisq::app::clients
