#pragma once

// The blocks of the client record page, drawn from the loader's state: identity and figures,
// the loyalty card, the habits, the internal notes and the history.
#include "shared_lib/clients/ClientRecordLoader.h"

#include <QVariantMap>
#include <QWidget>

#include <functional>

namespace brisq::app::clients {

// What the page's controls do.
struct RecordActions {
    std::function<void()> addNote;
    std::function<void(const shared::ClientNote &)> editNote;
    std::function<void(const QString &noteId)> deleteNote;
    std::function<void()> loadMore;
    std::function<void(const QVariantMap &appointment)> openAppointment;
    std::function<void()> retryFailed; // reads the failed blocks again
};

// The record's column, in order: identity and figures, the loyalty card (when the salon's
// programme is on), the habits (when any is worth showing), the notes, the history. A block
// whose read failed shows the failure with its retry (the figures' above them), never its
// empty text, and keeps what it showed.
QWidget *recordColumn(const shared::ClientRecordLoader &loader, const RecordActions &actions);

// The row of loyalty segments: `filled` of `count` coloured from the left.
class LoyaltySegments : public QWidget {
    Q_OBJECT
public:
    LoyaltySegments(int count, int filled, bool complete, QWidget *parent = nullptr);
    int count() const { return m_count; }
    int filled() const { return m_filled; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_count;
    int m_filled;
    bool m_complete;
};

} // namespace brisq::app::clients
