#include "shared_lib/widgets/chat/ChatComposerField.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QTextCursor>

#include <algorithm>
#include <cmath>

namespace brisq::shared {

namespace {
constexpr int kSideMargin = 8;
} // namespace

ChatComposerField::ChatComposerField(int maxLength, QWidget *parent)
    : QPlainTextEdit(parent)
    , m_maxLength(maxLength)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTabChangesFocus(true);
    // The plain-text layout puts no margin above its first line: the viewport's margins
    // place the text instead (see fitHeight).
    document()->setDocumentMargin(0);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        keepWithinLength();
        fitHeight();
    });
    // Wrapping depends on the width too: a narrower field may need more lines.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { fitHeight(); });
    fitHeight();
}

int ChatComposerField::heightFor(int lines) const
{
    return std::max(kOneLineHeight,
                    lines * lineHeight() + 2 * (verticalMargin() + border()));
}

int ChatComposerField::verticalMargin() const
{
    // What one line leaves of the one-line height, shared above and below.
    return std::max(0, (kOneLineHeight - 2 * border() - lineHeight()) / 2);
}

int ChatComposerField::lineHeight() const
{
    // The laid-out line is a fraction taller than the rounded line spacing; a viewport cut to
    // the rounded value would scroll by that fraction.
    return int(std::ceil(QFontMetricsF(font()).lineSpacing()));
}

int ChatComposerField::border() const
{
    // The frame as laid out: frameWidth() can still hold the previous style's width while a
    // style sheet is being applied.
    return contentsMargins().top();
}

void ChatComposerField::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter) {
        if (event->modifiers() & Qt::ShiftModifier)
            insertPlainText(QStringLiteral("\n"));
        else
            Q_EMIT submitted();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void ChatComposerField::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitHeight();
}

void ChatComposerField::keepWithinLength()
{
    const QString current = toPlainText();
    if (current.size() <= m_maxLength)
        return;
    const QSignalBlocker quiet(this);
    QTextCursor cursor = textCursor();
    const int position = std::min(cursor.position(), m_maxLength);
    setPlainText(current.left(m_maxLength));
    cursor = textCursor();
    cursor.setPosition(position);
    setTextCursor(cursor);
}

void ChatComposerField::fitHeight()
{
    // The plain-text layout measures its document in lines, wrapped lines included.
    const int lines = int(std::ceil(document()->documentLayout()->documentSize().height()));
    m_lines = std::clamp(lines, 1, kMaxLines);
    const int margin = verticalMargin();
    if (viewportMargins().top() != margin)
        setViewportMargins(kSideMargin, margin, kSideMargin, margin);
    const int height = heightFor(m_lines);
    if (height != this->height() || minimumHeight() != height)
        setFixedHeight(height);
}

} // namespace brisq::shared
