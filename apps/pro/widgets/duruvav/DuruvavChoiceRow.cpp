#include "apps/pro/widgets/duruvav/DuruvavChoiceRow.h"

#include "apps/pro/widgets/duruvav/FlowLayout.h"

namespace brisq::app {

DuruvavChoiceRow::ChoiceButton::ChoiceButton(const DuruvavChoice &choice,
                                             const DuruvavChoiceRow *row, QWidget *parent)
    : KitButton(parent)
    , m_value(choice.value)
    , m_row(row)
{
    setText(choice.label);
    setAccessibleName(choice.label);
    setCheckable(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

bool DuruvavChoiceRow::ChoiceButton::isSelected() const
{
    return m_row->selected() == m_value;
}

DuruvavChoiceRow::DuruvavChoiceRow(const QList<DuruvavChoice> &choices, const QString &selected,
                                   int spacing, int runSpacing, QWidget *parent)
    : QWidget(parent)
    , m_choices(choices)
    , m_selected(selected)
    , m_flow(new FlowLayout(spacing, runSpacing, this))
{
}

void DuruvavChoiceRow::build()
{
    for (const DuruvavChoice &choice : m_choices) {
        KitButton *button = makeButton(choice);
        button->setChecked(choice.value == m_selected);
        m_flow->addWidget(button);
        m_buttons.append(button);
        const QString value = choice.value;
        connect(button, &QAbstractButton::clicked, this, [this, button, value]() {
            button->setChecked(value == m_selected); // only setSelected moves the selection
            Q_EMIT changed(value);
        });
    }
}

void DuruvavChoiceRow::setSelected(const QString &value)
{
    m_selected = value;
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->setChecked(m_choices[i].value == value);
        m_buttons[i]->updateGeometry();
        m_buttons[i]->update();
    }
}

KitButton *DuruvavChoiceRow::buttonFor(const QString &value) const
{
    for (qsizetype i = 0; i < m_choices.size(); ++i) {
        if (m_choices[i].value == value)
            return m_buttons[i];
    }
    return nullptr;
}

} // namespace brisq::app
