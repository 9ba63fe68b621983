#pragma once

#include "apps/pro/screens/sharing/AvailabilityExport.h"

#include <QCoroTask>
#include <QWidget>

class QLabel;

namespace brisq::app {

class DuruvavButton;

// The exported pages before they are shared: "Aperçu", the page label and the arrows when
// there are several, the current page scaled to fit with rounded corners, "Fermer" and
// "Partager". Its layer finishes with true on "Partager".
class SharePreviewDialog : public QWidget {
    Q_OBJECT
public:
    explicit SharePreviewDialog(ExportedImages images, QWidget *parent = nullptr);

    // Shows the dialog over the anchor's overlay area; true when the pro chose to share.
    static QCoro::Task<bool> ask(QWidget *anchor, ExportedImages images);

    int pageIndex() const { return m_index; }
    void showPage(int index);
    QLabel *pageLabel() const { return m_pageLabel; }
    QWidget *navigation() const { return m_navigation; }
    DuruvavButton *previousButton() const { return m_previous; }
    DuruvavButton *nextButton() const { return m_next; }
    DuruvavButton *shareButton() const { return m_share; }
    DuruvavButton *closeButton() const { return m_close; }

private:
    ExportedImages m_images;
    int m_index = 0;
    QLabel *m_pageLabel;
    QLabel *m_image;
    QWidget *m_navigation;
    DuruvavButton *m_previous;
    DuruvavButton *m_next;
    DuruvavButton *m_close;
    DuruvavButton *m_share;
};

} // namespace brisq::app
