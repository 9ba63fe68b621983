/*
 * Builds a profile sheet's head row: a title and a note stacked in a stretching column, plus an
 * optional trailing widget pinned to the top right.
 */
#include "apps/pro/screens/profile/SheetHead.h"

#include "apps/pro/widgets/common/ThemedLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace brisq::app::profile {

QBoxLayout *sheetHead(const QString &title, const st::FontStyle &titleFont, const QString &note,
                      QWidget *trailing, QWidget *parent, QVBoxLayout **texts)
{
    auto *head = new QHBoxLayout;
    auto *column = new QVBoxLayout;
    column->addWidget(themedLabel(title, titleFont, &AppThemeColors::textPrimary, parent));
    column->addWidget(noteLabel(note, parent));
    // Stretch 1 gives the column all the width the trailing widget does not take.
    head->addLayout(column, 1);
    if (trailing)
        head->addWidget(trailing, 0, Qt::AlignTop);
    if (texts)
        *texts = column;
    return head;
}

} // namespace brisq::app::profile
