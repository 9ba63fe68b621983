#pragma once

// The reviews clients left over a period, newest first, five per page, under the mean rating
// and the means of the four detailed ratings (each over the reviews that gave one). The owner
// narrows the list to a member or to the owner's own appointments; a member sees their own
// reviews or, on request, the whole salon's. A failed role lookup (or no professional row) shows
// the error block with a retry, never an empty list; staff that cannot be read are said under
// the filter, with their own retry, never left out as if the salon had none.
#include "shared_lib/reviews/ReviewFigures.h"
#include "shared_lib/services/RoleInfo.h"
#include "shared_lib/utils/DateTimeRange.h"

#include <QCoroTask>
#include <QVariantList>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::app {
class LoadStates;
}

namespace brisq::app::reviews {

// A choice of the owner's filter: id none for every review, else a member's id (the owner's own
// for "me"), with the member's name.
struct ReviewFilterChoice {
    std::optional<QString> id;
    QString label;
};

class ReviewsSummaryScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPageSize = 5;

    // employeeId: the member the page opens on (empty: the owner sees every review, a member
    // their own). client: the backend client to read through; nullptr: the process's.
    explicit ReviewsSummaryScreen(shared::DateTimeRange range, QString employeeId = {},
                                  backend::SupabaseClient *client = nullptr,
                                  QWidget *parent = nullptr);

    // The role, the owner's staff, then the reviews (also the retry after a failed lookup).
    QCoro::Task<void> start();
    QCoro::Task<void> loadReviews();
    QCoro::Task<void> selectFilter(std::optional<QString> filter);
    // Shows reviews read elsewhere (the gallery), as a load would.
    void present(const shared::RoleInfo &role, const QList<ReviewFilterChoice> &choices,
                 const QVariantList &entries);

    void nextPage();
    void previousPage();
    int page() const { return m_page; }
    int pageCount() const;
    const QVariantList &entries() const { return m_entries; }
    const shared::reviews::ReviewSummary &summary() const { return m_summary; }
    const std::optional<QString> &filter() const { return m_filter; }
    QStringList filterLabels() const;
    bool showsError() const;
    bool showsLoader() const;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<bool> ensureRole();
    QCoro::Task<void> loadStaff();
    QCoro::Task<void> retryStaff();
    QString employeeArgument() const;
    void render();
    QWidget *filterPills();
    QWidget *averageBlock();
    QWidget *reviewCell(const QVariantMap &entry);
    QWidget *pager();

    backend::SupabaseClient *m_client;
    shared::DateTimeRange m_range;
    QString m_initialEmployee;
    std::optional<shared::RoleInfo> m_role;
    QList<ReviewFilterChoice> m_choices;
    bool m_staffFailed = false; // the last staff read failed: the choices are the ones before
    std::optional<QString> m_filter;
    QVariantList m_entries;
    shared::reviews::ReviewSummary m_summary;
    int m_page = 0;
    bool m_started = false;
    quint64 m_generation = 0;
    LoadStates *m_state;
};

} // namespace brisq::app::reviews
