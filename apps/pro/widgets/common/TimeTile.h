#pragma once

#include "apps/pro/widgets/duruvav/KitButton.h"

#include <QString>

namespace brisq::app {

// A tappable time of the availability sheets: a small caption ("Ouverture", "Début") over the
// time, in a bordered box (st::availability). Large for a day's hours, small for breaks.
class TimeTile : public KitButton {
    Q_OBJECT
public:
    enum class Size { Large, Small };

    TimeTile(const QString &caption, const QString &value, Size size = Size::Large,
             QWidget *parent = nullptr);

    const QString &caption() const { return m_caption; }
    const QString &value() const { return m_value; }
    void setValue(const QString &value);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
    QString m_value;
    Size m_size;
};

} // namespace brisq::app
