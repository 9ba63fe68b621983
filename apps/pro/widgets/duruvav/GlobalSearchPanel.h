#pragma once

// The panel under the global search field: a loading mark, the error or "no result" line,
// or the hits grouped as clients, appointments and services, one row each; the highlighted
// row follows the keys and the pointer. It never takes the keyboard focus, so typing goes on
// in the field.
#include "shared_lib/search/GlobalSearchService.h"

#include <QFrame>
#include <QList>

#include <functional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace brisq::app {

class GlobalSearchRow;

class GlobalSearchPanel : public QFrame {
    Q_OBJECT
public:
    enum class State { Loading, Error, Results };

    explicit GlobalSearchPanel(QWidget *parent);

    void showState(State state, const QList<shared::GlobalSearchHit> &hits = {});
    void setHighlighted(int index);
    int highlighted() const { return m_highlighted; }
    State state() const { return m_state; }
    QString message() const; // the loading, error or "no result" line; empty with results
    QList<GlobalSearchRow *> rows() const { return m_rows; }
    // Places the panel under the field's rectangle (in the parent's coordinates).
    void placeUnder(const QRect &field);

Q_SIGNALS:
    void opened(int index);
    void hovered(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void clearContent();
    void addToContent(QWidget *widget);
    void renderTexts();

    QScrollArea *m_scroll;
    QWidget *m_content;
    QVBoxLayout *m_column;
    QLabel *m_message = nullptr;
    QList<GlobalSearchRow *> m_rows;
    QList<shared::GlobalSearchHit> m_hits;
    State m_state = State::Loading;
    int m_highlighted = 0;
};

} // namespace brisq::app
