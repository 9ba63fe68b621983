#include "apps/pro/widgets/duruvav/DuruvavField.h"

#include "apps/pro/widgets/duruvav/DuruvavAuthPalette.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace brisq::app {

namespace {
Qt::InputMethodHints hintsFor(DuruvavField::InputKind kind, bool obscure)
{
    Qt::InputMethodHints hints = Qt::ImhNone;
    switch (kind) {
    case DuruvavField::InputKind::Email:
        hints = Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase;
        break;
    case DuruvavField::InputKind::Phone:
        hints = Qt::ImhDialableCharactersOnly;
        break;
    case DuruvavField::InputKind::Number:
        hints = Qt::ImhDigitsOnly;
        break;
    case DuruvavField::InputKind::Url:
        hints = Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase;
        break;
    case DuruvavField::InputKind::Name:
    case DuruvavField::InputKind::Text:
        break;
    }
    if (obscure)
        hints |= Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhHiddenText;
    return hints;
}
} // namespace

DuruvavField::DuruvavField(Options options, QWidget *parent)
    : QWidget(parent)
    , m_validator(std::move(options.validator))
{
    DuruvavTextField::Options inner;
    inner.label = options.label;
    inner.hint = options.hint;
    inner.text = options.text;
    inner.leadingIcon = options.leadingIcon;
    inner.prefixText = options.prefixText;
    inner.maxLength = options.maxLength;
    inner.inputFilter = options.inputFilter;
    inner.obscure = options.obscure;
    inner.fillColor = DuruvavAuthPalette::fieldFillColor();
    inner.borderColor = DuruvavAuthPalette::fieldBorderColor();
    inner.inputHints = hintsFor(options.kind, options.obscure);
    inner.validator = [this](const QString &text) {
        if (m_forcedError)
            return *m_forcedError;
        return m_validator ? m_validator(text) : QString();
    };
    inner.onChanged = std::move(options.onChanged);
    inner.onSubmitted = std::move(options.onSubmitted);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_field = new DuruvavTextField(std::move(inner), this);
    column->addWidget(m_field);
    setFocusProxy(m_field);
    connect(m_field, &DuruvavTextField::textChanged, this, &DuruvavField::textChanged);
    connect(m_field, &DuruvavTextField::submitted, this, &DuruvavField::submitted);
}

QString DuruvavField::text() const
{
    return m_field->text();
}
void DuruvavField::setText(const QString &text)
{
    m_field->setText(text);
}
void DuruvavField::setLabel(const QString &label)
{
    m_field->setLabel(label);
}
void DuruvavField::setHint(const QString &hint)
{
    m_field->setHint(hint);
}
bool DuruvavField::isObscured() const
{
    return m_field->isObscured();
}
void DuruvavField::setObscured(bool obscured)
{
    m_field->setObscured(obscured);
}
void DuruvavField::setFieldEnabled(bool enabled)
{
    m_field->setFieldEnabled(enabled);
}
bool DuruvavField::validate()
{
    return m_field->validate();
}
QString DuruvavField::errorText() const
{
    return m_field->errorText();
}
QLineEdit *DuruvavField::lineEdit() const
{
    return m_field->lineEdit();
}

void DuruvavField::setErrorText(const QString &error)
{
    m_forcedError = error;
    m_field->validate();
    m_forcedError.reset();
}

} // namespace brisq::app
