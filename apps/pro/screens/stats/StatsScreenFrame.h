#pragma once

// The frame of the no-show, occupation and ranking screens: the bar with the back button, the
// centred title and the refresh action, the notice of a period cut at the row cap, and the body: the loader, the
// load-error block whose retry loads again, a centred empty text, or the screen's content in
// a vertical scroller within the content width. Only the latest load may show its result.
#include "apps/pro/screens/stats/StatsDetailPage.h"

#include <QCoroTask>
#include <QWidget>

#include <exception>

class QLabel;
class QScrollArea;

namespace brisq::app {

class LoadStates;

class StatsScreenFrame : public QWidget {
    Q_OBJECT
public:
    StatsScreenFrame(StatsDetailArgs args, QString logLabel, QWidget *parent = nullptr);

    const StatsDetailArgs &args() const { return m_args; }
    // Reads the period again (also the error block's retry): by default the dashboard's rows
    // of the period (StatsService::readAppointments), handed to present().
    virtual QCoro::Task<void> load();
    // The bar's refresh action: load() while the content shown stays until the new one arrives
    // (the loader shows only when no content does).
    QCoro::Task<void> refresh();
    // Shows the rows of the period; the screens that read them override it.
    virtual void present(const shared::PeriodAppointments &read);

    QString titleText() const;
    bool showsLoading() const;
    bool showsError() const;
    bool showsEmpty() const;
    bool showsContent() const;
    QString emptyText() const;
    bool showsTruncated() const;

protected:
    void setTitle(const QString &title);
    void setTruncated(bool truncated);
    // A new load begins: the loader shows (but for a refresh over content); the number tells
    // current() which load is latest.
    quint64 beginLoad();
    bool current(quint64 load) const { return load == m_load; }
    // Logs the failure under the screen's label and shows the error block.
    void loadFailed(const std::exception_ptr &failure);
    void showEmpty(const QString &text);
    // Shows `content` (the frame takes it; the previous content goes).
    void showContent(QWidget *content);

    void paintEvent(QPaintEvent *event) override;

private:
    StatsDetailArgs m_args;
    QString m_logLabel;
    quint64 m_load = 0;
    bool m_keepShown = false; // the next beginLoad() leaves the content shown
    QLabel *m_title;
    QLabel *m_notice;
    LoadStates *m_body;
    QLabel *m_empty;
    QScrollArea *m_scroller;
};

} // namespace brisq::app
