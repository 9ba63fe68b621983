#pragma once

// Small pieces of the segments block and the settings page: a centred text, the state chip of
// a client's return offer, a 16-pixel spinner, and the framed banner with an icon (tappable or
// not).
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitButton.h"

#include <QWidget>

class QLabel;

namespace brisq::app::segments {

// A page's scrolling body: the content in a column at most 780 wide (DuruvavContent).
QWidget *pageScroller(QWidget *content);

// A wrapping text centred in its box.
QWidget *centredText(const QString &text, const st::FontStyle &font);

// "Offre en cours" with a filled icon (running), or "En attente de sa visite".
QWidget *stateChip(const QString &text, bool running);

class SmallSpinner : public QWidget {
public:
    explicit SmallSpinner(int size, QWidget *parent = nullptr);
    ~SmallSpinner() override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A framed line with a leading icon: the megaphone on the sky's wash when tappable, the
// information icon on a neutral frame otherwise.
class InfoBanner : public KitButton {
    Q_OBJECT
public:
    InfoBanner(const QString &text, bool tappable, QWidget *parent = nullptr);
    QString text() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_tappable;
    QLabel *m_text;
};

} // namespace brisq::app::segments
