/*
 * Builds a labelled form field: a label, then a painted box holding either a single-line QLineEdit
 * or a multi-line QPlainTextEdit (chosen by lines), with an optional icon, prefix, suffix and eye
 * toggle, then a hidden message row. User edits pass through userEdited, which trims multi-line
 * text to maxLength, reports the change and, once validate() has run, validates again. setText
 * from code skips the report but still revalidates. fillColor, borderColor and textColor derive
 * colours from the options and the current error; applyStyle pushes them into style sheets on
 * every theme change, and the box asks for them on each repaint.
 */
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/DuruvavGlyph.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace brisq::app {

namespace {

// The field's box: rounded, in the fill and border colours its field decides.
class FieldBox : public QWidget {
public:
    FieldBox(DuruvavTextField *field, const st::TextFieldStyle &style, QWidget *parent)
        : QWidget(parent)
        , m_field(field)
        , m_style(style)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(m_field->fillColor());
        p.setPen(QPen(m_field->borderColor(), m_style.border));
        // The pen is centred on the path, so insetting by half its width keeps the whole border
        // inside the widget; with border 1 the rect is inset by 0.5 on each side.
        const double half = m_style.border / 2;
        p.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), m_style.radius,
                          m_style.radius);
    }

private:
    DuruvavTextField *m_field;
    const st::TextFieldStyle &m_style;
};


// Labels are coloured through style sheets so applyStyle can set them again on each theme change.
QString labelCss(const QColor &color)
{
    return QStringLiteral("color: %1; background: transparent;").arg(color.name());
}

} // namespace

DuruvavTextField::DuruvavTextField(Options options, QWidget *parent,
                                   const st::TextFieldStyle &style)
    : QWidget(parent)
    , m_style(&style)
    , m_options(std::move(options))
    , m_obscured(m_options.obscure)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_label = new QLabel(this);
    m_label->setFont(style.label.font());
    column->addWidget(m_label);
    // This spacing is item 1 of the column; setLabel finds it by that index to collapse it when
    // the label is empty.
    column->addSpacing(style.labelGap);

    m_box = new FieldBox(this, style, this);
    auto *row = new QHBoxLayout(m_box);
    const bool multi = m_options.lines > 1;
    const int paddingV = multi ? style.multiPaddingV : 0;
    row->setContentsMargins(style.paddingH, paddingV, style.paddingH, paddingV);
    row->setSpacing(0);
    if (!m_options.leadingIcon.isNull()) {
        row->addWidget(new DuruvavGlyph(m_options.leadingIcon, style.iconSize,
                                     &AppThemeColors::textSecondary, m_box),
                       0, multi ? Qt::AlignTop : Qt::AlignVCenter);
        row->addSpacing(style.iconGap);
    }
    const QFont textFont = style.text.font();
    if (!m_options.prefixText.isEmpty()) {
        m_prefix = new QLabel(m_options.prefixText, m_box);
        m_prefix->setFont(textFont);
        row->addWidget(m_prefix);
        row->addSpacing(style.affixGap);
    }
    if (multi) {
        m_multi = new QPlainTextEdit(m_box);
        m_multi->setPlainText(m_options.text);
        m_multi->setFrameShape(QFrame::NoFrame);
        m_multi->setFont(textFont);
        m_multi->setTabChangesFocus(true);
        const int lineHeight = m_multi->fontMetrics().lineSpacing();
        m_multi->setFixedHeight(lineHeight * m_options.lines + style.multiSlack);
        m_multi->setInputMethodHints(m_options.inputHints);
        row->addWidget(m_multi, 1);
        connect(m_multi, &QPlainTextEdit::textChanged, this, [this]() {
            // Only changes that marked the document modified count as user edits; setText blocks
            // signals and clears the flag, so text set from code is not reported here.
            if (!m_multi->document()->isModified())
                return;
            userEdited();
        });
    } else {
        m_box->setFixedHeight(style.height);
        m_line = new QLineEdit(m_options.text, m_box);
        m_line->setFrame(false);
        m_line->setFont(textFont);
        m_line->setAlignment(m_options.alignment | Qt::AlignVCenter);
        m_line->setInputMethodHints(m_options.inputHints);
        if (m_options.maxLength > 0)
            m_line->setMaxLength(m_options.maxLength);
        if (m_options.inputFilter) {
            // The field takes ownership: the validator is reparented to the line edit and deleted
            // with it.
            m_options.inputFilter->setParent(m_line);
            m_line->setValidator(m_options.inputFilter);
        }
        row->addWidget(m_line, 1);
        connect(m_line, &QLineEdit::textEdited, this, [this]() { userEdited(); });
        connect(m_line, &QLineEdit::returnPressed, this, [this]() {
            // The text is read once, and the same value goes to the callback and then to the
            // signal, after the Return key's focus action has run.
            const QString submittedText = m_line->text();
            runKeyboardAction();
            if (m_options.onSubmitted)
                m_options.onSubmitted(submittedText);
            Q_EMIT submitted(submittedText);
        });
    }
    if (!m_options.suffixText.isEmpty()) {
        row->addSpacing(style.affixGap);
        m_suffix = new QLabel(m_options.suffixText, m_box);
        m_suffix->setFont(textFont);
        row->addWidget(m_suffix);
    }
    // The eye is made only for single-line fields, since only QLineEdit has a password echo mode.
    if (m_options.obscure && m_line) {
        m_eye = new DuruvavEyeToggle(true, m_box);
        row->addSpacing(style.eyeGap);
        row->addWidget(m_eye);
        connect(m_eye, &QAbstractButton::clicked, this, [this]() { setObscured(!m_obscured); });
    }
    if (m_options.boxWidth > 0) {
        m_box->setFixedWidth(m_options.boxWidth);
        column->addWidget(m_box, 0, Qt::AlignLeft);
    } else {
        column->addWidget(m_box);
    }

    m_errorRow = new QWidget(this);
    auto *errorLayout = new QHBoxLayout(m_errorRow);
    errorLayout->setContentsMargins(0, style.messageTop, 0, 0);
    errorLayout->setSpacing(style.messageIconGap);
    errorLayout->addWidget(
        new DuruvavGlyph(KitIcon::Warning, style.messageIconSize, &AppThemeColors::danger, m_errorRow),
        0, Qt::AlignTop);
    m_errorLabel = new QLabel(m_errorRow);
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setFont(style.message.font());
    errorLayout->addWidget(m_errorLabel, 1);
    m_errorRow->hide();
    column->addWidget(m_errorRow);

    // These setters fill the editor's placeholder, accessible name and echo mode; setLabel needs
    // the column complete because it reaches into it by index.
    setLabel(m_options.label);
    setHint(m_options.hint);
    setObscured(m_obscured);
    if (QWidget *e = editor()) {
        // Focusing the field forwards focus to the editor, which takes the label as its accessible
        // name.
        setFocusProxy(e);
        e->setAccessibleName(m_options.label);
    }
    kit::onThemeChanged(this, [this]() { applyStyle(); });
    // Comes last because setFieldEnabled ends in applyStyle, which gives every label and editor
    // its first colours.
    setFieldEnabled(m_options.enabled);
}

QWidget *DuruvavTextField::editor() const
{
    // The constructor makes exactly one of the two editors, so this is never null once it has run.
    return m_line ? static_cast<QWidget *>(m_line) : static_cast<QWidget *>(m_multi);
}

QString DuruvavTextField::text() const
{
    return m_line ? m_line->text() : m_multi->toPlainText();
}

void DuruvavTextField::setText(const QString &text)
{
    if (m_line) {
        m_line->setText(text);
    } else {
        // Signals are blocked and the modified flag is cleared, so this change does not reach
        // userEdited; recheck still runs so a shown message follows the new text.
        const QSignalBlocker block(m_multi);
        m_multi->setPlainText(text);
        m_multi->document()->setModified(false);
    }
    recheck();
}

void DuruvavTextField::userEdited()
{
    if (m_multi && m_options.maxLength > 0) {
        const QString current = m_multi->toPlainText();
        // QPlainTextEdit has no length limit of its own, so overflow is cut after the fact: with
        // maxLength 5, a paste that makes abcdefg leaves abcde with the cursor at the end. Signals
        // are blocked so the cut does not re-enter this method.
        if (current.size() > m_options.maxLength) {
            const QSignalBlocker block(m_multi);
            m_multi->setPlainText(current.left(m_options.maxLength));
            m_multi->moveCursor(QTextCursor::End);
        }
    }
    const QString current = text();
    if (m_options.onChanged)
        m_options.onChanged(current);
    Q_EMIT textChanged(current);
    recheck();
}

void DuruvavTextField::recheck()
{
    // Once checked, the message follows the text: fixed, it goes; wrong again, it is back.
    // Never shown before a first check.
    if (m_checked)
        validate();
}

void DuruvavTextField::setObscured(bool obscured)
{
    // The requested state is kept even without the obscure option, but the text is hidden only
    // when both hold; with obscure off, setObscured(true) still leaves Normal echo.
    m_obscured = obscured;
    if (m_line)
        m_line->setEchoMode(obscured && m_options.obscure ? QLineEdit::Password
                                                          : QLineEdit::Normal);
    if (m_eye)
        m_eye->setObscured(obscured);
}

void DuruvavTextField::setFieldEnabled(bool enabled)
{
    m_options.enabled = enabled;
    if (QWidget *e = editor())
        e->setEnabled(enabled);
    if (m_eye)
        m_eye->setEnabled(enabled);
    applyStyle();
}

void DuruvavTextField::setReadOnly(bool readOnly)
{
    m_options.readOnly = readOnly;
    if (m_line)
        m_line->setReadOnly(readOnly);
    if (m_multi)
        m_multi->setReadOnly(readOnly);
    applyStyle();
}

void DuruvavTextField::setLabel(const QString &label)
{
    m_options.label = label;
    m_label->setText(kit::labelText(label));
    m_label->setVisible(!label.isEmpty());
    // Item 1 is the spacing added under the label in the constructor; it shrinks to 0 with the
    // label, so an unlabelled box starts at the top.
    if (auto *spacer = layout()->itemAt(1)->spacerItem())
        spacer->changeSize(0, label.isEmpty() ? 0 : m_style->labelGap, QSizePolicy::Fixed,
                           QSizePolicy::Fixed);
    if (QWidget *e = editor())
        e->setAccessibleName(label);
}

void DuruvavTextField::setHint(const QString &hint)
{
    m_options.hint = hint;
    if (m_line)
        m_line->setPlaceholderText(hint);
    else
        m_multi->setPlaceholderText(hint);
}

bool DuruvavTextField::validate()
{
    m_checked = true;
    // Without a validator the error is empty and the text counts as valid; the box is repainted
    // because borderColor turns danger while an error is set.
    m_error = m_options.validator ? m_options.validator(text()) : QString();
    m_errorLabel->setText(m_error);
    m_errorRow->setVisible(!m_error.isEmpty());
    m_box->update();
    return m_error.isEmpty();
}

QColor DuruvavTextField::fillColor() const
{
    const auto &c = AppThemeColors::of(this);
    // Disabled takes precedence over any fill colour from the options.
    if (!m_options.enabled)
        return c.background;
    return m_options.fillColor.isValid() ? m_options.fillColor.resolve(c) : c.surfaceVariant;
}

QColor DuruvavTextField::borderColor() const
{
    const auto &c = AppThemeColors::of(this);
    // An error takes precedence over the configured border colour.
    if (!m_error.isEmpty())
        return c.danger;
    return m_options.borderColor.isValid() ? m_options.borderColor.resolve(c) : c.border;
}

QColor DuruvavTextField::textColor() const
{
    const auto &c = AppThemeColors::of(this);
    // Disabled or read-only text is shown in secondary ink.
    return !m_options.enabled || m_options.readOnly ? c.textSecondary : c.textPrimary;
}

void DuruvavTextField::applyStyle()
{
    const auto &c = AppThemeColors::of(this);
    m_label->setStyleSheet(labelCss(c.textDisabled));
    m_errorLabel->setStyleSheet(labelCss(c.danger));
    for (QLabel *affix : {m_prefix, m_suffix}) {
        if (affix)
            affix->setStyleSheet(labelCss(c.textSecondary));
    }
    // The editor draws no box of its own: the field's box is the frame. "•" hides the text.
    const QString editorCss =
        QStringLiteral("background: transparent; border: none; padding: 0; color: %1; "
                       "selection-background-color: %2; selection-color: %3; "
                       "lineedit-password-character: 8226;")
            .arg(textColor().name(), c.skyContainer.name(), c.textPrimary.name());
    if (m_line)
        m_line->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(editorCss));
    if (m_multi)
        m_multi->setStyleSheet(QStringLiteral("QPlainTextEdit { %1 }").arg(editorCss));
    m_box->update();
}

void DuruvavTextField::runKeyboardAction()
{
    // Only reached from the line edit's returnPressed handler, so m_line is set for the cases
    // below.
    switch (m_options.keyboardAction) {
    case Qt::EnterKeyNext:
        focusNextChild(); // from the line, which holds the focus
        break;
    case Qt::EnterKeyDone:
    case Qt::EnterKeySearch:
    case Qt::EnterKeySend:
    case Qt::EnterKeyGo:
        m_line->clearFocus();
        break;
    default:
        break;
    }
}

} // namespace brisq::app
