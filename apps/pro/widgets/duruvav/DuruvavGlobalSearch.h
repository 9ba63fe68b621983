#pragma once

// The salon-wide search box of the desktop header: typing waits 260 ms after the last key,
// then searches clients, appointments and services, and shows them in a panel under the box.
// Arrow keys move the highlight (wrapping), Enter opens the highlighted hit, Escape clears.
// Only the latest search may fill the panel: answers of earlier ones are dropped.
#include "apps/pro/widgets/duruvav/GlobalSearchPanel.h"
#include "shared_lib/search/GlobalSearchService.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QTimer;

namespace brisq::app {

class DuruvavSearchField;

class DuruvavGlobalSearch : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDebounceMs = 260;

    struct Options {
        QString ownerId;
        std::optional<QString> employeeId;
        QStringList serviceCatalogues; // whose services are found; empty: the owner's
        std::function<void(const shared::GlobalSearchHit &)> onOpen;
        int width = 250;
        shared::GlobalSearchService *service = nullptr; // nullptr: the application's
    };

    explicit DuruvavGlobalSearch(Options options, QWidget *parent = nullptr);
    ~DuruvavGlobalSearch() override;

    DuruvavSearchField *field() const { return m_field; }
    GlobalSearchPanel *panel() const { return m_panel; }
    const QList<shared::GlobalSearchHit> &results() const { return m_results; }
    bool isLoading() const { return m_loading; }
    bool hasError() const { return m_error; }
    bool isPanelShown() const;
    // Puts the keyboard in the search box (the workspace's find shortcut).
    void focusSearch();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onChanged(const QString &text);
    QCoro::Task<void> run(QString text);
    bool onKey(int key);
    void open(int index);
    void clear();
    void close();
    void showPanel();
    void refreshPanel();
    shared::GlobalSearchService &service() const;

    Options m_options;
    DuruvavSearchField *m_field;
    QPointer<GlobalSearchPanel> m_panel; // lives in the window, above the page
    QTimer *m_debounce;
    QList<shared::GlobalSearchHit> m_results;
    bool m_loading = false;
    bool m_error = false;
    quint64 m_sequence = 0;
};

} // namespace brisq::app
