#pragma once

// What the period list and the lost-appointments list share: the page's bar (back button,
// title and refresh action), a body that shows the loader, the error block with its retry, an empty text or the
// lines, and a line that opens an appointment (its texts, a trailing widget, a caret and a
// divider).
#include "apps/pro/widgets/duruvav/KitButton.h"
#include "shared_lib/today/PeriodLists.h"
#include "shared_lib/utils/DateTimeRange.h"

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace brisq::app {

class LoadErrorView;

// The period's UTC bounds as the lists read them (periodBoundsUtc: the last day whole).
shared::PeriodBoundsText periodBoundsOf(const shared::DateTimeRange &range);

// The page's bar: back (pops the page's navigator), the centred title (object name
// "listPageTitle") and, when the page has one, its refresh action (else as much room).
QWidget *listPageBar(QWidget *page, const QString &title, std::function<void()> refresh = {});

class ListBody : public QWidget {
    Q_OBJECT
public:
    explicit ListBody(std::function<void()> onRetry, QWidget *parent = nullptr);

    void showLoading();
    void showError();
    void showEmpty(const QString &text);
    // The lines' column, emptied; the caller adds its lines, then calls showLines().
    QVBoxLayout *clearLines();
    void showLines();

    bool showsLoading() const;
    bool showsError() const;
    // Lines or the empty text: what a refresh keeps shown until the new rows arrive.
    bool showsRows() const;
    bool showsEmpty() const;
    QString emptyText() const;

private:
    QStackedWidget *m_pages;
    QWidget *m_loader;
    LoadErrorView *m_error;
    QLabel *m_empty;
    QWidget *m_linesPage;
    QVBoxLayout *m_lines;
};

// One appointment of a list: the content on the left, an optional trailing widget, a caret
// and a divider below; tapping it runs the click.
class ListLine : public KitButton {
    Q_OBJECT
public:
    ListLine(QWidget *content, QWidget *trailing, QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace brisq::app
