#pragma once

// The reserved slot: a time offered first to the favourite clients or those at or above a
// tier, opening to everyone after a delay (or never). The day, start and end are the salon's
// wall-clock time; "Réserver ce créneau" waits for an end after the start, a start still
// ahead and a complete audience. After a creation the form keeps its values.
#include "apps/pro/screens/relation/RelationRules.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QPair>
#include <QScrollArea>
#include <QTime>

#include <functional>

class QLabel;
class QSlider;

namespace brisq::app {
class DuruvavPrimaryButton;
class DuruvavSwitchRow;
} // namespace brisq::app

namespace brisq::app::relation {

class AudiencePicker;

class ExclusiveSlotForm : public QScrollArea {
    Q_OBJECT
public:
    // service: null for a form that only shows (the gallery): nothing is sent.
    ExclusiveSlotForm(const shared::RelationService *service, QList<shared::LoyaltyTier> tiers,
                      QWidget *parent = nullptr);

    // The clock the form checks and counts the opening moment from (tests set one).
    void setClock(std::function<QDateTime()> now);
    // The salon's zone the day and times are read in (at first the market's; none: the
    // machine's).
    void setZone(std::optional<QTimeZone> zone);

    QDate day() const { return m_day; }
    QTime startTime() const { return m_start; }
    QTime endTime() const { return m_end; }
    void setDay(QDate day);
    void setTimes(QTime start, QTime end);
    int openingDelayHours() const { return m_delayHours; }
    bool notifies() const { return m_notify; }
    QDateTime startInstant() const;
    QDateTime endInstant() const;

    bool canCreate() const;
    bool isCreating() const { return m_creating; }

    AudiencePicker *picker() const { return m_picker; }
    QSlider *delaySlider() const { return m_delay; }
    QLabel *delayLabel() const { return m_delayLabel; }
    DuruvavSwitchRow *notifyRow() const { return m_notifyRow; }
    DuruvavPrimaryButton *createButton() const { return m_create; }

    QCoro::Task<void> create();

Q_SIGNALS:
    void settled(); // after each creation, settled

private:
    void render();
    QDate today() const; // at the salon, by the form's clock: the first day it offers
    QCoro::Task<void> pickDay();
    QCoro::Task<void> pickTime(bool start);

    const shared::RelationService *m_service;
    std::function<QDateTime()> m_now;
    std::optional<QTimeZone> m_zone;
    QDate m_day;
    QTime m_start{9, 0};
    QTime m_end{12, 0};
    AudienceChoice m_choice;
    int m_delayHours = kDefaultOpeningDelayHours;
    bool m_notify = true;
    bool m_creating = false;

    QLabel *m_intro = nullptr;
    QLabel *m_dayValue = nullptr;
    QLabel *m_startValue = nullptr;
    QLabel *m_endValue = nullptr;
    QList<QPair<QLabel *, std::function<QString()>>> m_rowLabels;
    AudiencePicker *m_picker = nullptr;
    QLabel *m_delayLabel = nullptr;
    QSlider *m_delay = nullptr;
    DuruvavSwitchRow *m_notifyRow = nullptr;
    DuruvavPrimaryButton *m_create = nullptr;
};

} // namespace brisq::app::relation
