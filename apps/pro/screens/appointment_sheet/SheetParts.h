#pragma once

// Pieces both appointment sheets are made of (st::appointmentSheet).
#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace brisq::app::appointment_sheet {

// The rounded box behind a result list or a notice: the fill and a one-pixel border.
void paintBox(QWidget *widget, const QColor &fill, const QColor &border);

// A one-pixel line in the border colour, following the theme.
QWidget *horizontalDivider(QWidget *parent);

// A tinted, bordered box whose column holds the box's parts (st padding and gap).
class SheetBox : public QWidget {
public:
    explicit SheetBox(QWidget *parent = nullptr);
    QVBoxLayout *column() const { return m_column; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_column;
};

// The sheet's title in the serif face.
QLabel *sheetTitle(const QString &text, QWidget *parent);

// A line of help under a field, in the muted colour (or the warning colour).
QLabel *helpLine(const QString &text, QWidget *parent, bool warning = false);
void setHelpLine(QLabel *label, const QString &text, bool warning);

// The form of a sheet: a scroll area filling the sheet, its column inside (st padding).
QScrollArea *formScrollArea(QWidget *sheet, QVBoxLayout **column);

} // namespace brisq::app::appointment_sheet
