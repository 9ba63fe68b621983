#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace brisq::app::services {

// A whole number with "−" and "+": the label and an optional subtitle, then the buttons around
// the value. "−" works only above the minimum, "+" only below the maximum (none: no bound).
// A press reports value ∓ 1; the owner decides and sets the value back.
class StepperRow : public QWidget {
    Q_OBJECT
public:
    StepperRow(const QString &label, const QString &subtitle, std::function<void(int)> onChanged,
               QWidget *parent = nullptr);

    void setValue(int value, int minimum, std::optional<int> maximum = std::nullopt);
    void setLabel(const QString &label);
    int value() const { return m_value; }
    QPushButton *minusButton() const { return m_minus; }
    QPushButton *plusButton() const { return m_plus; }

private:
    std::function<void(int)> m_onChanged;
    int m_value = 0;
    QLabel *m_label;
    QLabel *m_valueLabel;
    QPushButton *m_minus;
    QPushButton *m_plus;
};

} // namespace brisq::app::services
