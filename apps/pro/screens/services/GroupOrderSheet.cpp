/*
 * Shows a list of group names as draggable lines and gives back the reordered list. `ask` builds
 * the sheet, awaits the presenter's sheet, and turns a valid answer into a string list. The save
 * button finishes the enclosing layer with the current `m_groups`. Each `moved(from, to)` from the
 * column reaches `move`, which edits `m_groups` and rebuilds every line, because the column only
 * reports drags and never moves its widgets.
 */
#include "apps/pro/screens/services/GroupOrderSheet.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/services/ServiceTexts.h"
#include "apps/pro/screens/services/ReorderableColumn.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/common/CardFrame.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Presenter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace brisq::app::services {

GroupOrderSheet::GroupOrderSheet(QStringList groups, QWidget *parent)
    : QWidget(parent)
    , m_groups(std::move(groups))
    , m_column(new ReorderableColumn(this))
    , m_save(new DuruvavButton(st::actionButton, KitIcon::None, saveWord(), this))
{
    setObjectName(QStringLiteral("groupOrderSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(st::services.padding);
    column->setSpacing(st::services.rowGap);
    column->addWidget(themedLabel(services::groupOrderTitle(), st::font::appBarTitle,
                                  &AppThemeColors::ink, this));
    column->addWidget(noteLabel(services::dragToReorderHint(), this));
    column->addWidget(m_column);
    m_save->setFullWidth(true);
    column->addWidget(m_save);
    // The column counts `to` after the dragged line is removed, which is the same order `move`
    // uses: `takeAt`, then `insert`.
    connect(m_column, &ReorderableColumn::moved, this, &GroupOrderSheet::move);
    connect(m_save, &QAbstractButton::clicked, this, [this] {
        // `Layer::of` can be null when the sheet is not inside a layer; the click then does
        // nothing.
        if (ui::Layer *layer = ui::Layer::of(this))
            layer->finish(m_groups);
    });
    // Builds the first set of lines from the groups passed in.
    renderLines();
}

QCoro::Task<std::optional<QStringList>> GroupOrderSheet::ask(QWidget *context, QStringList groups)
{
    // The sheet is created without a parent and handed to the presenter's `showSheet`.
    auto *sheet = new GroupOrderSheet(std::move(groups));
    const QVariant answer = co_await ui::Presenter(context).showSheet(sheet);
    // An invalid answer means the sheet closed without saving, so the caller gets no list.
    if (!answer.isValid())
        co_return std::nullopt;
    co_return answer.toStringList();
}

void GroupOrderSheet::move(int from, int to)
{
    // Only `from` is rejected when out of range; `to` is clamped instead. With [A, B, C], `move(0,
    // 2)` takes A to get [B, C], then inserts at `clamp(2, 0, 2)` = 2, giving [B, C, A]. `move(0,
    // 9)` gives the same result.
    if (from < 0 || from >= m_groups.size())
        return;
    const QString moved = m_groups.takeAt(from);
    m_groups.insert(std::clamp(to, 0, int(m_groups.size())), moved);
    renderLines();
}

void GroupOrderSheet::renderLines()
{
    // Handles are collected in the same order as the lines, so the handle at index i belongs to
    // line i.
    QList<QWidget *> lines;
    QList<DragHandle *> handles;
    for (const QString &group : m_groups) {
        // Each line is parented to the column, and `setLines` replaces the previous set.
        auto *line = new CardFrame(m_column);
        line->setFixedHeight(st::services.groupRowHeight);
        auto *row = new QHBoxLayout(line);
        row->setContentsMargins(st::services.tilePadding);
        auto *handle = new DragHandle(line);
        row->addWidget(handle);
        // A stretch of 1 gives the label the rest of the width, and the handle keeps its size
        // hint.
        row->addWidget(themedLabel(group, st::font::bodyStrong, &AppThemeColors::ink, line), 1);
        lines.append(line);
        handles.append(handle);
    }
    m_column->setLines(lines, handles);
}

} // namespace brisq::app::services
