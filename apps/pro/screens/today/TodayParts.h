#pragma once

// The pieces of the Today screen: an alert banner, the next appointment's card, the day's
// strip of figures and one row of the day's list.
#include "apps/pro/widgets/duruvav/KitButton.h"
#include "apps/pro/widgets/duruvav/KitColor.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"
#include "shared_lib/today/TodayService.h"

#include <QDateTime>
#include <QTimeZone>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace brisq::app {

class DuruvavButton;

// The colours of a banner: the tone draws the left border and the icon, the fill the box.
struct BannerTone {
    KitColor tone;
    KitColor fill;
};

BannerTone accentTone();
BannerTone dangerTone();
BannerTone warningTone();

// A tappable box with a left border in the tone, the icon, the title and the body, and a
// caret; announced as a button named by its title.
class AlertBanner : public KitButton {
    Q_OBJECT
public:
    AlertBanner(KitIcon icon, const QString &title, const QString &body, BannerTone tone,
                QWidget *parent = nullptr);

    QString title() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KitIcon m_icon;
    BannerTone m_tone;
    QLabel *m_title;
    QLabel *m_body;
};

// The next appointment: its time, end and length, the client (initials, name, service and
// loyalty visits), the price, and the buttons that open it and its chat. Without one, a note
// of where the salon's day stands.
struct NextCardActions {
    std::function<void()> onOpen;
    std::function<void()> onChat;
};

// Where the day stands when nothing is left to come: the phase of the salon's day, whether
// the day had appointments, and that day's hours.
struct DayStand {
    shared::DayPhase phase = shared::DayPhase::Over;
    bool hadAppointments = false;
    shared::DayOpening opening;
};

// Times are shown in the salon's zone (none: the machine's).
QWidget *nextAppointmentCard(const std::optional<QVariantMap> &next,
                             std::optional<int> visitCount, const QDateTime &now,
                             const std::optional<QTimeZone> &zone, NextCardActions actions,
                             const DayStand &stand);

// The day's three figures under their heading: the day ahead ("La journée", the appointments
// expected) or the day gone by.
QWidget *dayStrip(const QVariantMap &stats, bool ahead);

// One appointment of the day: time (lighter once started), a dot (deposit proof waiting,
// started, to come), client, service and length (or the waiting proof), price. The next one
// is highlighted; the time is the salon's (zone). Tapping it runs the click.
class TodayAppointmentRow : public KitButton {
    Q_OBJECT
public:
    TodayAppointmentRow(const QVariantMap &appointment, bool isNext, bool divider,
                        const QDateTime &now, const std::optional<QTimeZone> &zone,
                        QWidget *parent = nullptr);

    bool isPast() const { return m_past; }
    bool isNext() const { return m_next; }
    bool awaitsDepositDecision() const { return m_depositWaiting; }
    QString lineText() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_past;
    bool m_next;
    bool m_divider;
    bool m_depositWaiting;
    QLabel *m_line;
};

} // namespace brisq::app
