#pragma once

// The composer's text field: one line that grows with its text up to four (then it scrolls),
// at most `maxLength` characters; Enter sends (submitted), Shift+Enter starts a new line.
#include <QPlainTextEdit>

namespace brisq::shared {

class ChatComposerField : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int kMaxLines = 4;
    // The one-line height, that of the round buttons beside the field; one line of text sits
    // centred in it, and each further line adds a line's spacing.
    static constexpr int kOneLineHeight = 36;

    ChatComposerField(int maxLength, QWidget *parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString &text) { setPlainText(text); }
    // The lines the field shows at once (1 to kMaxLines).
    int shownLines() const { return m_lines; }
    // The field's height for a number of lines, in its font.
    int heightFor(int lines) const;

Q_SIGNALS:
    void submitted();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void keepWithinLength();
    void fitHeight();
    int verticalMargin() const;
    int border() const;
    int lineHeight() const;

    int m_maxLength;
    int m_lines = 1;
};

} // namespace brisq::shared
