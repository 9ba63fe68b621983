#pragma once

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/DuruvavSearchInput.h"

#include <QWidget>

class QToolButton;

namespace brisq::app {

// A single-line search field (st::searchField, 250 wide unless given a width): a search icon at the
// start, a clear icon at the end while there is text, a one-pixel outline that darkens while
// focused. changed() reports what the user typed, and the empty text once when the clear icon
// empties it.
class DuruvavSearchField : public QWidget {
    Q_OBJECT
public:
    // A width of 0 takes the style's.
    explicit DuruvavSearchField(const QString &hint, int width = 0, QWidget *parent = nullptr,
                                const st::SearchFieldStyle &style = st::searchField);

    DuruvavSearchInput *input() const { return m_input; }
    QString text() const { return m_input->text(); }
    void setText(const QString &text) { m_input->setText(text); }
    void setHint(const QString &hint) { m_input->setPlaceholderText(hint); }
    QToolButton *clearButton() const { return m_clear; }

Q_SIGNALS:
    void changed(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyStyle();

    const st::SearchFieldStyle *m_style;
    DuruvavSearchInput *m_input;
    QToolButton *m_clear;
};

} // namespace brisq::app
