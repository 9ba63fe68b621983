#pragma once

// The workspace's Activity section: the salon's figures for a period, in results mode (a period
// that ends now, compared with the period before) or forecast mode (a period that starts now),
// for the whole salon, one member or the owner's own appointments (a member always sees their
// own). Each card explains itself in an info dialog and opens its detail; in results mode the
// trend charts, the loyalty block and the review card are embedded. The state and the loading rules are
// ActivityDashboard's; this screen lays them out: a narrow layout below the workspace's desktop
// width, a desktop layout with the workspace header from it.
#include "apps/pro/navigation/Block.h"
#include "shared_lib/reviews/ReviewFigures.h"
#include "shared_lib/stats/ActivityDashboard.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <array>
#include <optional>

class QBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace brisq::app {

class RevenueChartWidget;
class BookingTrendWidget;

namespace dashboard {
struct DashboardTarget;
}

class ActivityScreen : public QWidget {
    Q_OBJECT
public:
    using Mode = shared::stats::DashboardMode;

    explicit ActivityScreen(QWidget *parent = nullptr);

    // Shows a state built elsewhere, with its embedded blocks made by the caller (the gallery).
    void present(const shared::stats::DashboardSnapshot &snapshot, RevenueChartWidget *revenue,
                 BookingTrendWidget *bookings, blocks::ReviewCardBlock *reviewCard,
                 blocks::LoyaltyBlock *loyaltyBlock,
                 blocks::ClientSegmentsBlock *segmentsBlock = nullptr);

    shared::stats::ActivityDashboard *dashboard() const { return m_dashboard; }
    bool showsLoader() const;
    bool showsError() const;
    bool showsFigures() const;
    bool isDesktopLayout() const { return m_desktop; }
    blocks::ReviewCardBlock *reviewCard() const;
    blocks::LoyaltyBlock *loyaltyBlock() const;
    blocks::ClientSegmentsBlock *segmentsBlock() const;
    RevenueChartWidget *revenueChart() const;

    // What the header's controls do, as their taps run them.
    void choosePeriod(int index);
    void chooseMode(Mode mode);
    void chooseStaff(std::optional<QString> selected);
    QCoro::Task<void> pickCustomPeriod();
    void refresh();

    // The section fills its pane and scrolls inside it.
    bool hasHeightForWidth() const override { return false; }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // What each part of the page shows; a part is drawn again only when its share changed.
    struct PartKeys {
        bool desktop = false;
        Mode mode = Mode::Results;
        int periodIndex = 0;
        QString range;
        QList<shared::stats::DashboardStaffChoice> staff;
        std::optional<QString> staffFilter;
        bool loading = true;
        quint64 shownStamp = 0;
        // Which embedded blocks exist: one made after the body was drawn must be placed in it.
        int embedded = 0;
    };

    PartKeys partKeys() const;
    void render();
    void replacePart(QPointer<QWidget> &part, QWidget *replacement, QBoxLayout *layout, int index);
    void keepTabOrder();
    QWidget *top();
    void ensureEmbedded();
    void showTrends();
    std::array<QWidget *, 5> embeddedBlocks() const;
    enum class Blocks { New, All };
    void keepEmbedded(Blocks which);
    dashboard::DashboardTarget target() const;
    QWidget *desktopHeader();
    QWidget *mobileHeader();
    QWidget *staffFilter();
    QWidget *body();
    QWidget *mobileDashboard();
    QWidget *desktopDashboard();

    shared::stats::ActivityDashboard *m_dashboard;
    bool m_started = false;
    bool m_desktop = false;
    QVBoxLayout *m_column;
    QScrollArea *m_scroller;
    QVBoxLayout *m_inner = nullptr; // the scrolled page: top, body, stretch
    QPointer<QWidget> m_header;     // the desktop header, above the scroller
    QPointer<QWidget> m_top;        // the narrow header and the staff filter
    QPointer<QWidget> m_body;       // loader, error or figures
    std::optional<PartKeys> m_shownKeys;
    quint64 m_trendStamp = 0; // the results rows the trend charts show
    QPointer<RevenueChartWidget> m_revenueChart;
    QPointer<BookingTrendWidget> m_bookingChart;
    QPointer<blocks::ReviewCardBlock> m_reviewCard;
    QPointer<blocks::LoyaltyBlock> m_loyaltyBlock;
    QPointer<blocks::ClientSegmentsBlock> m_segments;
};

} // namespace brisq::app
