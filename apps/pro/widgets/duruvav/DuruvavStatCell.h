#pragma once

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitColor.h"

#include <QStringList>
#include <QWidget>

#include <functional>

namespace brisq::app {

// The colour family of a stat cell's value (and of its highlight).
enum class StatTone { Neutral, Positive, Warning, Danger, Accent };

// One figure of a strip: the label (mono label face, 9.5, textSecondary, upper-cased, one
// line or two) with an optional info icon, the value in the serif face at the value size with the
// unit after it on the same baseline (mono 12), shrunk to fit the width, and an optional
// caption (mono 10.5). A tone colours the value; the highlight flag tints the cell with the
// tone's soft background. With a tap action the cell is clickable. Its numbers: st::statCell.
class DuruvavStatCell : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString label;
        QString value;
        QString unit;
        QString caption;
        KitColor captionColor; // default: textSecondary
        StatTone tone = StatTone::Neutral;
        bool highlight = false;
        std::function<void()> onInfo;
        std::function<void()> onTap;
        double valueSize = st::statCell.value.size;
        bool flush = false; // no horizontal padding
    };

    explicit DuruvavStatCell(Options options, QWidget *parent = nullptr,
                             const st::StatCellStyle &style = st::statCell);

    const Options &options() const { return m_options; }
    void setValue(const QString &value, const QString &unit = {});
    void setCaption(const QString &caption, KitColor color = {});

    QColor valueColor() const;
    QRectF infoIconRect() const; // empty without an info action
    // The scale applied to the value so that value and unit fit the width (1 when they fit).
    double valueScale() const;

    // The label as painted at that width: one line, or two broken between words when one is
    // too short; a word or a rest still too wide for them is elided, and the cell's tooltip
    // then gives the full label.
    QStringList labelLines(int width) const;
    bool labelCut(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    struct LabelFit {
        QStringList lines;
        bool cut = false;
    };
    LabelFit fitLabel(int width) const;
    QMargins padding() const;
    double valueWidth() const;
    QFont valueFont() const;

    const st::StatCellStyle *m_style;
    Options m_options;
    bool m_hovered = false;
};

} // namespace brisq::app
