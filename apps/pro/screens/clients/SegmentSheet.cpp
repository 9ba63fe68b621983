/*
 * Builds the directory's segment filter sheet as one tappable line for all segments followed by
 * one line per entry of `shared::allClientSegments`, each with its label and count, and the
 * current choice in bold with a check mark. A tap finishes the layer holding the sheet with an
 * integer: `kAll` for all segments, or the segment's number. `chooseSegment` shows the sheet over
 * its anchor, awaits that result and hands it to `choiceOf`, which turns it back into a choice or
 * into none.
 */
#include "apps/pro/screens/clients/SegmentSheet.h"

#include "apps/pro/l10n/clients/ClientDirectoryTexts.h"
#include "apps/pro/theme/ClientDirectoryStyles.h"
#include "apps/pro/widgets/common/CardTapRow.h"
#include "apps/pro/widgets/common/CardText.h"
#include "apps/pro/widgets/duruvav/DuruvavGlyph.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Presenter.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace brisq::app::clients {

namespace {

const st::ClientDirectoryStyle &s = st::clientDirectory;
constexpr int kAll = -1; // the sheet's answer for every segment; a segment answers its number

// `value` is what the layer finishes with when this line is tapped. It also names the line: the
// "all" line is named "segmentChoice_-1".
CardTapRow *choiceLine(const QString &label, int count, bool current, int value)
{
    auto *line = new CardTapRow;
    line->setObjectName(QStringLiteral("segmentChoice_%1").arg(value));
    line->setAccessibleName(label);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 10, 0, 10);
    row->setSpacing(s.rowGap);
    // Only the current line is set in weight 700, and only it gets the check glyph, so exactly one
    // line looks chosen.
    const st::FontStyle font = current ? s.line.withWeight(700) : s.line;
    row->addWidget(cardText(label, font, &AppThemeColors::textPrimary), 1);
    row->addWidget(cardText(QString::number(count), font, &AppThemeColors::textSecondary));
    if (current)
        row->addWidget(new DuruvavGlyph(KitIcon::Check, 16, &AppThemeColors::accent));
    // The row looks up its layer at tap time rather than when it is built. A row that sits in no
    // layer does nothing when tapped.
    QObject::connect(line, &QAbstractButton::clicked, line, [line, value] {
        if (ui::Layer *layer = ui::Layer::of(line))
            layer->finish(value);
    });
    return line;
}

} // namespace

SegmentSheet::SegmentSheet(const QMap<shared::ClientSegment, int> &counts, int total,
                           std::optional<shared::ClientSegment> current, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("segmentSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(s.asidePadding);
    column->setSpacing(0);
    column->addWidget(cardText(segmentsHeading(), s.name, &AppThemeColors::textPrimary));
    // The "all" line is current exactly when no segment is chosen.
    column->addWidget(choiceLine(allSegmentsLabel(), total, !current, kAll));
    for (shared::ClientSegment segment : shared::allClientSegments) {
        // `counts.value` gives 0 for a segment missing from the map. `current == segment` is false
        // when `current` is empty.
        column->addWidget(
            choiceLine(segmentLabel(segment), counts.value(segment), current == segment, int(segment)));
    }
}

std::optional<SegmentChoice> SegmentSheet::choiceOf(const QVariant &result)
{
    bool ok = false;
    const int value = result.toInt(&ok);
    // Any result that does not hold an integer reads as a dismissal, for example a sheet closed
    // without a tap.
    if (!result.isValid() || !ok)
        return std::nullopt;
    // `kAll` is -1, so it cannot clash with the segment numbers the lines finish with.
    if (value == kAll)
        return SegmentChoice{};
    // Any other integer is read back as the segment it was made from by `int(segment)`.
    return SegmentChoice{shared::ClientSegment(value)};
}

QCoro::Task<std::optional<SegmentChoice>> chooseSegment(QWidget *anchor,
                                                        QMap<shared::ClientSegment, int> counts,
                                                        int total,
                                                        std::optional<shared::ClientSegment> current)
{
    auto *sheet = new SegmentSheet(counts, total, current);
    const ui::SheetOptions options;
    // Suspends until the sheet closes, with default sheet options. The result is whatever the
    // layer finished with.
    const QVariant result = co_await ui::Presenter(anchor).showSheet(sheet, options);
    co_return SegmentSheet::choiceOf(result);
}

} // namespace brisq::app::clients
