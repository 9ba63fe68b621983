#include "apps/pro/widgets/duruvav/DuruvavChoices.h"

#include "apps/pro/widgets/duruvav/FlowLayout.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QFontMetricsF>
#include <QPainter>

namespace brisq::app {

namespace {

class ChoiceButton : public KitButton {
public:
    ChoiceButton(const DuruvavChoice &choice, const DuruvavChoiceRow *row, QWidget *parent)
        : KitButton(parent)
        , m_value(choice.value)
        , m_row(row)
    {
        setText(choice.label);
        setAccessibleName(choice.label);
        setCheckable(true);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    bool isSelected() const { return m_row->selected() == m_value; }

protected:
    QString m_value;
    const DuruvavChoiceRow *m_row;
};

class SegmentButton final : public ChoiceButton {
public:
    using ChoiceButton::ChoiceButton;
    QSize sizeHint() const override
    {
        const QFontMetricsF fm(kit::bodyFont(12.5, 600));
        return {qCeil(fm.horizontalAdvance(text())) + 26, qCeil(fm.height()) + 12};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const auto &c = AppThemeColors::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box(rect());
        if (isSelected()) {
            kit::paintSkyFill(p, box, 4);
        } else if (isHovered()) {
            p.setPen(Qt::NoPen);
            p.setBrush(kit::withAlpha(c.surface, 0.5));
            p.drawRoundedRect(box, 4, 4);
        }
        p.setFont(kit::bodyFont(12.5, isSelected() ? 600 : 500));
        p.setPen(isSelected() ? c.onSky : c.textSecondary);
        p.drawText(box, Qt::AlignCenter, text());
        if (hasFocus())
            kit::paintFocusRing(p, box, 4);
    }
};

class TabButton final : public ChoiceButton {
public:
    using ChoiceButton::ChoiceButton;
    QSize sizeHint() const override
    {
        const QFontMetricsF fm(kit::bodyFont(14.5, 600));
        return {qCeil(fm.horizontalAdvance(text())) + 2, qCeil(fm.height()) + 9 + 2};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const auto &c = AppThemeColors::of(this);
        QPainter p(this);
        p.setFont(kit::bodyFont(14.5, isSelected() ? 600 : 400));
        p.setPen(isSelected() ? c.textPrimary : c.textSecondary);
        p.drawText(QRectF(0, 0, width(), height() - 11), Qt::AlignLeft | Qt::AlignVCenter, text());
        const QColor line = isSelected() ? c.sky : isHovered() ? c.border : QColor(Qt::transparent);
        p.fillRect(QRectF(0, height() - 2, width(), 2), line);
        if (hasFocus())
            kit::paintFocusRing(p, QRectF(rect()).adjusted(-2, 0, 2, 0), 3);
    }
};

} // namespace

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

DuruvavSegmented::DuruvavSegmented(const QList<DuruvavChoice> &segments, const QString &selected,
                                   QWidget *parent)
    : DuruvavChoiceRow(segments, selected, 3, 3, parent)
{
    m_flow->setContentsMargins(3, 3, 3, 3);
    build();
}

KitButton *DuruvavSegmented::makeButton(const DuruvavChoice &choice)
{
    return new SegmentButton(choice, this, this);
}

void DuruvavSegmented::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppThemeColors::of(this).surfaceSunken);
    p.drawRoundedRect(QRectF(rect()), 6, 6);
}

DuruvavTabs::DuruvavTabs(const QList<DuruvavChoice> &tabs, const QString &selected, QWidget *parent)
    : DuruvavChoiceRow(tabs, selected, 22, 4, parent)
{
    build();
}

KitButton *DuruvavTabs::makeButton(const DuruvavChoice &choice)
{
    return new TabButton(choice, this, this);
}

} // namespace brisq::app
