/*
 * Builds a row with a wrapped title, an optional note under it, and a value framed by two small
 * outlined buttons. The row never changes its own number: a press hands value − 1 or value + 1 to
 * the callback, and only setValue stores the value, rewrites the label and decides which buttons
 * are enabled. The owner must call setValue once before the row shows any number.
 */
#include "apps/pro/screens/services/StepperRow.h"

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/common/VariantButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisq::app::services {

namespace {

// A square outlined button sized by the stepper style. Its padding is removed so the single sign
// fits the fixed square, and it takes focus from Tab only, not from a click.
QPushButton *stepButton(const QString &text, QWidget *parent)
{
    QPushButton *button = variantButton(text, ButtonVariant::Outlined, parent);
    button->setStyleSheet(QStringLiteral("padding: 0px;"));
    button->setFixedSize(st::services.stepperButton, st::services.stepperButton);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace

StepperRow::StepperRow(const QString &label, const QString &subtitle,
                       std::function<void(int)> onChanged, QWidget *parent)
    : QWidget(parent)
    , m_onChanged(std::move(onChanged))
    , m_label(new QLabel(label, this))
    , m_valueLabel(new QLabel(this))
    , m_minus(stepButton(QStringLiteral("−"), this))
    , m_plus(stepButton(QStringLiteral("+"), this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(st::switchRow.lineGap);
    m_label->setFont(st::font::switchTitle.font());
    m_label->setWordWrap(true);
    texts->addWidget(m_label);
    if (!subtitle.isEmpty()) {
        texts->addWidget(noteLabel(subtitle, this));
    }
    row->addLayout(texts, 1);
    m_valueLabel->setFont(st::font::bodyStrong.font());
    m_valueLabel->setAlignment(Qt::AlignCenter);
    m_valueLabel->setMinimumWidth(st::services.stepperValueWidth);
    row->addWidget(m_minus);
    row->addWidget(m_valueLabel);
    row->addWidget(m_plus);
    // Both presses report from the stored value, not from the label, so two presses before the
    // owner calls setValue report the same neighbour twice.
    connect(m_minus, &QPushButton::clicked, this, [this] { m_onChanged(m_value - 1); });
    connect(m_plus, &QPushButton::clicked, this, [this] { m_onChanged(m_value + 1); });
}

void StepperRow::setValue(int value, int minimum, std::optional<int> maximum)
{
    m_value = value;
    m_valueLabel->setText(QString::number(value));
    // Example: value 1, minimum 1, maximum 3 turns "−" off and leaves "+" on; with no maximum, "+"
    // never turns off.
    m_minus->setEnabled(value > minimum);
    m_plus->setEnabled(!maximum || value < *maximum);
}

void StepperRow::setLabel(const QString &label)
{
    m_label->setText(label);
}

} // namespace brisq::app::services
