#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace brisq::app {

class LoadStates;

// A list page's body: the loader, the error block with its retry, an empty text or the lines.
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
    LoadStates *m_states;
    QLabel *m_empty;
    QWidget *m_linesPage;
    QVBoxLayout *m_lines;
};

} // namespace brisq::app
