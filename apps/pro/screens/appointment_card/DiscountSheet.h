#pragma once

// The sheet that applies or changes a manual discount: a percentage or a fixed amount, with
// the new price previewed on the undiscounted price (what the booking service computes on, so
// changing a discount previews what will be saved). Closes with a DiscountChoice, or nothing.
#include <QMetaType>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace brisq::app {

class DuruvavButton;
class DuruvavSegmented;
class DuruvavTextField;

struct DiscountChoice {
    QString type; // "percent" or "amount"
    double value = 0;
};

class DiscountSheet : public QWidget {
    Q_OBJECT
public:
    // base: the undiscounted price; existing: the discount being changed, if any.
    DiscountSheet(double base, std::optional<DiscountChoice> existing, QWidget *parent = nullptr);

    QString type() const { return m_type; }
    DuruvavSegmented *typeSelector() const { return m_types; }
    DuruvavTextField *valueField() const { return m_value; }
    QLabel *preview() const { return m_preview; }
    DuruvavButton *saveButton() const { return m_save; }

private:
    void refresh();

    double m_base;
    QString m_type;
    DuruvavSegmented *m_types;
    DuruvavTextField *m_value;
    QLabel *m_original;
    QLabel *m_preview;
    DuruvavButton *m_save;
};

} // namespace brisq::app

Q_DECLARE_METATYPE(brisq::app::DiscountChoice)
