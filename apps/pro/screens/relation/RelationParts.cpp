/*
 * Builds the two pieces the relation forms share. One turns a scroll area into a padded vertical
 * column. The other is a framed notice with a lock glyph beside wrapped text whose wording follows
 * the app language.
 */
#include "apps/pro/screens/relation/RelationParts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/relation/RelationTexts.h"
#include "apps/pro/theme/RelationStyles.h"
#include "apps/pro/widgets/common/CardFrame.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavGlyph.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace brisq::app::relation {

QVBoxLayout *formColumn(QScrollArea *area)
{
    const st::RelationStyle &style = st::relation;
    // The area is resizable so the form widget takes the area's width, and with the horizontal bar
    // off, wide content has to wrap rather than scroll sideways.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *form = new QWidget(area);
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(style.formPadding);
    column->setSpacing(style.sectionGap);
    area->setWidget(form);
    return column;
}

QWidget *blindNotice(QWidget *parent)
{
    const st::RelationStyle &style = st::relation;
    auto *frame = new CardFrame(parent);
    frame->setObjectName(QStringLiteral("relationBlindNotice"));
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(style.noticePadding);
    row->setSpacing(style.noticeGap);
    row->addWidget(new DuruvavGlyph(KitIcon::Lock, style.noticeIconSize, &AppThemeColors::sky,
                                    frame),
                   0, Qt::AlignTop);
    QLabel *text = themedLabel(QString(), style.body, &AppThemeColors::textPrimary, frame);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    // The label starts empty and gets its text only from this language callback, so the text is
    // rewritten on each language change.
    AppLocalizationsX::onLanguageChanged(text, [text] { text->setText(blindNoticeText()); });
    return frame;
}

} // namespace brisq::app::relation
