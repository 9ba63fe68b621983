/*
 * Builds the application's Qt style sheet by filling a fixed QSS template whose @name placeholders
 * stand for palette colours or brushes. appStyleSheet maps each placeholder name to a value,
 * taking hex strings from the palette and choosing the mode-specific entries from the dark flag,
 * then copies the template with each match replaced. Widgets pick a button look through the
 * dynamic "variant" property that setButtonVariant writes and the template's attribute selectors
 * match.
 */
#include "apps/pro/theme/AppStyleSheet.h"

#include <QHash>
#include <QPushButton>
#include <QRegularExpression>

namespace brisq::app {

namespace {

// Every @word is a placeholder resolved by appStyleSheet; a word with no entry in its table stays
// in the output as written, so a new placeholder needs a matching table entry. The frameShape
// selectors 4 and 5 match QFrame's horizontal and vertical line shapes.
const char *const kTemplate = R"QSS(
QWidget { color: @ink; }
QMainWindow, QDialog { background: @background; }
QLabel, QCheckBox, QRadioButton { background: transparent; }
QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; border: none; }

QPushButton { background: @buttonBrush; color: @buttonText; border: none; border-radius: 6px;
  padding: 14px 20px; }
QPushButton:disabled { background: @buttonDisabled; color: @textDisabled; }
QPushButton[variant="outlined"] { background: transparent; color: @sky;
  border: 1.5px solid @sky; }
QPushButton[variant="text"], QPushButton:flat { background: transparent; color: @sky;
  border: none; padding: 8px 12px; }
QPushButton[variant="text"]:disabled, QPushButton[variant="outlined"]:disabled {
  background: transparent; color: @textDisabled; border-color: @border; }
QPushButton[variant="danger"] { background: @danger; color: @surface; }
QPushButton[variant="danger"]:disabled { background: @surfaceVariant; color: @textDisabled; }
QPushButton[variant="chip"] { background: @surfaceVariant; color: @ink; border: 0.8px solid @border;
  border-radius: 14px; padding: 4px 8px; }
QPushButton[variant="chip"]:checked { background: @sky; color: @chipSelectedText; }

QLineEdit, QTextEdit, QPlainTextEdit, QAbstractSpinBox, QComboBox { background: @surface;
  color: @ink; border: 1px solid @border; border-radius: 8px; padding: 14px 16px;
  selection-background-color: @sky; selection-color: @onSky; }
QTextEdit, QPlainTextEdit { padding: 8px 10px; }
QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QAbstractSpinBox:focus,
QComboBox:focus { border: 1.5px solid @sky; }
QLineEdit[error="true"], QTextEdit[error="true"], QPlainTextEdit[error="true"] {
  border: 1px solid @danger; }
QLineEdit[error="true"]:focus { border: 1.5px solid @danger; }
QComboBox::drop-down { border: none; width: 28px; }
QComboBox QAbstractItemView { background: @surface; color: @ink; border: 1px solid @border;
  selection-background-color: @surfaceVariant; selection-color: @ink; outline: none; }

QMenu { background: @surface; color: @ink; border: 1px solid @border; border-radius: 6px;
  padding: 4px 0; }
QMenu::item { padding: 8px 16px; background: transparent; }
QMenu::item:selected { background: @surfaceVariant; }
QMenu::separator { height: 1px; background: @border; margin: 4px 0; }

QCheckBox::indicator { width: 18px; height: 18px; border: 1.4px solid @border;
  border-radius: 3px; background: transparent; }
QCheckBox::indicator:checked { background: @sky; border-color: @sky; image: url(@checkMark); }
QRadioButton::indicator { width: 16px; height: 16px; border: 1.4px solid @border;
  border-radius: 8px; background: transparent; }
QRadioButton::indicator:checked { border-color: @sky; background: qradialgradient(cx:0.5,
  cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 @sky, stop:0.5 @sky, stop:0.56 transparent); }

QTabBar::tab { background: transparent; color: @textSecondary; padding: 10px 16px;
  border: none; border-bottom: 2px solid transparent; }
QTabBar::tab:selected { color: @ink; border-bottom: 2px solid @sky; }
QTabWidget::pane { border: none; border-top: 1px solid @border; }

QProgressBar { background: @progressTrack; border: none; border-radius: 2px; height: 4px;
  text-align: center; color: transparent; }
QProgressBar::chunk { background: @progress; border-radius: 2px; }

QFrame[frameShape="4"], QFrame[frameShape="5"] { color: @border; background: @border;
  border: none; max-height: 1px; }

QToolTip { background: @ink; color: @onInk; border: none; padding: 6px 8px; }

QScrollBar:vertical { background: transparent; width: 8px; margin: 0; }
QScrollBar:horizontal { background: transparent; height: 8px; margin: 0; }
QScrollBar::handle { background: @border; border-radius: 4px; min-height: 24px; min-width: 24px; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
)QSS";

// Formats as #rrggbb; HexRgb drops the alpha channel, so a translucent colour is written opaque.
QString hex(const QColor &c)
{
    return c.name(QColor::HexRgb);
}

} // namespace

// A diagonal gradient from the top-left to the bottom-right corner over four fixed stops,
// independent of the palette given to appStyleSheet.
QString skyGradientBrush()
{
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #332623, "
                          "stop:0.3 #52231C, stop:0.64 #8E2F12, stop:1 #C4501A)");
}

QString appStyleSheet(const AppThemeColors &c, bool dark)
{
    // The keys are the placeholder names without the @. Only the button fill, button text,
    // selected-chip text and check-mark image differ by mode; in light mode the button fill is the
    // gradient brush rather than a hex colour.
    const QHash<QString, QString> values{
        {QStringLiteral("ink"), hex(c.ink)},
        {QStringLiteral("onInk"), hex(c.onInk)},
        {QStringLiteral("background"), hex(c.background)},
        {QStringLiteral("surface"), hex(c.surface)},
        {QStringLiteral("surfaceVariant"), hex(c.surfaceVariant)},
        {QStringLiteral("border"), hex(c.border)},
        {QStringLiteral("textSecondary"), hex(c.textSecondary)},
        {QStringLiteral("textDisabled"), hex(c.textDisabled)},
        {QStringLiteral("sky"), hex(c.sky)},
        {QStringLiteral("onSky"), hex(c.onSky)},
        {QStringLiteral("danger"), hex(c.danger)},
        // Light: the action buttons carry the sky gradient; dark: flat gold.
        {QStringLiteral("buttonBrush"), dark ? hex(c.sky) : skyGradientBrush()},
        {QStringLiteral("buttonText"), dark ? hex(c.onSky) : hex(c.surface)},
        {QStringLiteral("buttonDisabled"), hex(c.surfaceVariant)},
        {QStringLiteral("chipSelectedText"), dark ? hex(c.onSky) : hex(c.surface)},
        // The tick: white on the light theme's terracotta, near-black on the dark theme's gold.
        {QStringLiteral("checkMark"), dark ? QStringLiteral(":/images/check_mark_dark.svg")
                                           : QStringLiteral(":/images/check_mark_white.svg")},
        {QStringLiteral("progress"), hex(c.accent)},
        {QStringLiteral("progressTrack"), hex(c.surfaceVariant)},
    };
    QString sheet = QString::fromUtf8(kTemplate);
    // Matches an @ followed by letters only, so @buttonBrush captures buttonBrush; static, so the
    // pattern is compiled once.
    static const QRegularExpression placeholder(QStringLiteral("@([A-Za-z]+)"));
    QString out;
    // The 512 extra characters leave room for replacements longer than their placeholders, such as
    // the gradient brush.
    out.reserve(sheet.size() + 512);
    qsizetype last = 0;
    // Copies the text between the previous match's end and this match, then the replacement; last
    // always points just past the text already copied.
    for (auto it = placeholder.globalMatch(sheet); it.hasNext();) {
        const auto match = it.next();
        out += QStringView(sheet).mid(last, match.capturedStart() - last);
        // An unknown name falls back to the whole match, so @foo stays @foo in the sheet rather
        // than vanishing.
        out += values.value(match.captured(1), match.captured(0));
        last = match.capturedEnd();
    }
    // The tail after the last placeholder, or the whole template when nothing matched.
    out += QStringView(sheet).mid(last);
    return out;
}

// names is indexed by the enum's order, so Filled writes an empty string, which matches no variant
// selector and leaves the plain QPushButton rule in force; a new enumerator needs a name at the
// same position.
void setButtonVariant(QPushButton *button, ButtonVariant variant)
{
    static const char *const names[] = {"", "outlined", "text", "danger", "chip"};
    button->setProperty("variant", QString::fromLatin1(names[int(variant)]));
}

} // namespace brisq::app
