#pragma once

#include <QWidget>

class QLabel;

namespace brisq::app {

// The error line of a sheet: a full-width box (dangerContainer, one-pixel danger border,
// corners 8) with a filled warning icon and the message in danger.
class SheetError : public QWidget {
    Q_OBJECT
public:
    explicit SheetError(const QString &message, QWidget *parent = nullptr);

    QString message() const;
    void setMessage(const QString &message);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_label;
};

} // namespace brisq::app
