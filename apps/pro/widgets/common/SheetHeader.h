#pragma once

#include <QWidget>

class QLabel;

namespace brisq::app {
class DuruvavButton;
}

namespace brisq::app {

// The top of both availability sheets: the title in the serif face, the help button that
// replays the sheet's tour ("Revoir l'aide" / "Ver la ayuda de nuevo"), and a hairline below.
class SheetHeader : public QWidget {
    Q_OBJECT
public:
    explicit SheetHeader(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    DuruvavButton *helpButton() const { return m_help; }

Q_SIGNALS:
    void helpClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_title;
    DuruvavButton *m_help;
};

} // namespace brisq::app
