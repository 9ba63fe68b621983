#pragma once

// The activity dashboard's own cards: the hero revenue card, the occupation card with its
// ring, the loyalty card, the trends card, the partial-statistics banner, the info icon and
// the delta badge, and the info dialog behind the icons.
#include "apps/pro/l10n/dashboard/DashboardTexts.h"
#include "apps/pro/widgets/duruvav/KitButton.h"
#include "shared_lib/stats/DashboardFigures.h"

#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace brisq::app::dashboard {

using Action = std::function<void()>;

// A tappable bordered card on the surface colour; its content goes in layout().
class CardBox : public KitButton {
    Q_OBJECT
public:
    explicit CardBox(Action onTap, QWidget *parent = nullptr);
    QVBoxLayout *column() const { return m_column; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_column;
};

// The occupation ring: a full track under an arc from the top, clockwise, over rate ÷ 100 of
// the circle (clamped to 0-1), the rate in its centre as its detail writes it, one decimal
// (formatPercentFigure), the "%" drawn apart.
class OccupationRing : public QWidget {
    Q_OBJECT
public:
    explicit OccupationRing(double rate, QWidget *parent = nullptr);
    double rate() const { return m_rate; }
    // The share of the circle the arc covers.
    double sweep() const;
    QString centreText() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_rate;
};

// The round info icon; its tap opens the info dialog.
QWidget *infoIcon(const QString &objectName, Action onInfo);
// The delta as an arrow and its label, in the positive or negative colour; none: nothing.
QWidget *deltaBadge(std::optional<double> delta);

// The dark panel with the revenue label, the info icon, the delta and the amount.
QWidget *heroRevenueCard(dashtext::Mode mode, double revenue, std::optional<double> delta,
                         Action onInfo, Action onTap);
QWidget *occupationCard(double rate, std::optional<double> delta, Action onInfo, Action onTap);
QWidget *loyaltyCard(dashtext::Mode mode, const shared::stats::DashboardFigures &figures,
                     Action onInfo, Action onTap);
// The trends card; each row's tap opens its ranking.
QWidget *trendsCard(dashtext::Mode mode, const shared::stats::DashboardFigures &figures,
                    Action onService, Action onHour, Action onDay);
QWidget *truncatedBanner();

// The info dialog of a card, over the context's overlay area.
void showInfoDialog(QWidget *context, dashtext::Info info, dashtext::Mode mode);
// The dialog's content (the gallery and tests show it alone).
QWidget *infoDialogContent(dashtext::Info info, dashtext::Mode mode);

} // namespace brisq::app::dashboard
