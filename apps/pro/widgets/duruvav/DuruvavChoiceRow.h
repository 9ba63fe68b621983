#pragma once

#include "apps/pro/widgets/duruvav/KitButton.h"

#include <QList>
#include <QString>
#include <QWidget>

namespace brisq::app {

class FlowLayout;

// One choice of a segmented control or a tab row: the value reported and its label.
struct DuruvavChoice {
    QString value;
    QString label;
};

// Labelled values of which one is selected; a tap reports the tapped value through
// changed(). The selection follows only setSelected (the owner decides).
class DuruvavChoiceRow : public QWidget {
    Q_OBJECT
public:
    QString selected() const { return m_selected; }
    void setSelected(const QString &value);
    QList<KitButton *> buttons() const { return m_buttons; }
    KitButton *buttonFor(const QString &value) const;

    // A choice's button: checkable, checked while its value is the selected one.
    class ChoiceButton : public KitButton {
    public:
        ChoiceButton(const DuruvavChoice &choice, const DuruvavChoiceRow *row, QWidget *parent);
        bool isSelected() const;

    protected:
        QString m_value;
        const DuruvavChoiceRow *m_row;
    };

Q_SIGNALS:
    void changed(const QString &value);

protected:
    DuruvavChoiceRow(const QList<DuruvavChoice> &choices, const QString &selected, int spacing,
                     int runSpacing, QWidget *parent);
    virtual KitButton *makeButton(const DuruvavChoice &choice) = 0;
    void build();

    QList<DuruvavChoice> m_choices;
    QString m_selected;
    QList<KitButton *> m_buttons;
    FlowLayout *m_flow;
};

} // namespace brisq::app
