#pragma once

// The salon's loyalty overview: the rewards used over the last 30 days and what they were
// worth, the loyalty block (where the clients stand on their cards, who is about to earn a
// reward) and the client segments block, with the ways to the loyalty settings and to the
// relation screen. The 30 days are fixed when the screen is first loaded and kept by every
// reload. A failed role lookup (or no professional row) or a failed statistics read shows the
// error view with a retry, never zeros; nothing of an earlier load shows meanwhile, except
// during the header's refresh, which keeps the figures shown until the new ones arrive.
//
// Narrow: a title bar with the two ways as icons over one scrolling column. Desktop: the
// workspace header with the two ways as buttons, the panel, then the two blocks side by side.
#include "shared_lib/loyalty/LoyaltyOverview.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace brisq::app {

class LoyaltyManagementWidget;

class LoyaltyDashboardScreen : public QWidget {
    Q_OBJECT
public:
    explicit LoyaltyDashboardScreen(QWidget *parent = nullptr);

    // Reads the role and the figures again (opening, retry, return from a linked page).
    QCoro::Task<void> load();
    // The header's refresh action: reads them again while the figures shown stay until the new
    // ones arrive (from the error view, as load()).
    QCoro::Task<void> refresh();
    // Shows figures read elsewhere (the gallery); none: the error view. The embedded blocks are
    // the caller's (made with their own figures).
    void present(const shared::DateTimeRange &period, std::optional<shared::LoyaltyOverview> overview,
                 LoyaltyManagementWidget *block, QWidget *segments);

    const shared::DateTimeRange &period() const { return m_period; }
    const QString &ownerId() const { return m_ownerId; }
    const shared::LoyaltyRewardFigures &figures() const { return m_figures; }
    bool isLoading() const { return m_loading; }
    bool showsError() const { return m_error; }
    bool isDesktopLayout() const { return m_desktop; }
    LoyaltyManagementWidget *loyaltyBlock() const;

    // The section fills its pane and scrolls inside it.
    bool hasHeightForWidth() const override { return false; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<void> reload(bool keepShown);
    void render();
    void keepBlocks();
    void ensureBlocks();
    QWidget *narrowBar();
    QWidget *desktopHeader();
    QWidget *body();
    QWidget *content();
    void goBack();
    QCoro::Task<void> openThenReload(bool settings);

    shared::DateTimeRange m_period;
    bool m_periodSet = false;
    bool m_started = false;
    bool m_desktop = false;
    QString m_ownerId;
    shared::LoyaltyRewardFigures m_figures;
    bool m_loading = true;
    bool m_error = false;
    quint64 m_generation = 0;
    QVBoxLayout *m_column;
    QWidget *m_page = nullptr;
    // The embedded blocks load themselves: they outlive the page rebuilt around them.
    QPointer<LoyaltyManagementWidget> m_block;
    QPointer<QWidget> m_segments;
};

} // namespace brisq::app
