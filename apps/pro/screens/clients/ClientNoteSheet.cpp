/*
 * Builds the sheet for adding or editing one client note and ends the enclosing ui::Layer with its
 * result. Cancel finishes the layer with no value, while confirm finishes it with the field's
 * current text; both do nothing when the sheet is not inside a layer. Whether existingText is set
 * decides the title and the confirm button's label.
 */
#include "apps/pro/screens/clients/ClientNoteSheet.h"

#include "apps/pro/l10n/clients/ClientRecordTexts.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/ClientRecordStyles.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavActionButton.h"
#include "apps/pro/widgets/duruvav/DuruvavGhostButton.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "platform/ui/Layer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace brisq::app::clients {

ClientNoteSheet::ClientNoteSheet(std::optional<QString> existingText, QWidget *parent)
    : QWidget(parent)
    , m_field(nullptr)
{
    DuruvavTextField::Options field;
    field.hint = noteHint();
    // A new note starts with an empty field.
    field.text = existingText.value_or(QString());
    field.lines = st::clientRecord.noteLines;
    // The field is created before the layout, since the members are initialised first; m_field
    // stays nullptr only until here.
    m_field = new DuruvavTextField(std::move(field), this);
    setObjectName(QStringLiteral("clientNoteSheet"));
    const st::ClientRecordStyle &style = st::clientRecord;
    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(style.sheetPadding);
    rows->setSpacing(style.lineGap * 2);
    rows->addWidget(themedLabel(existingText ? editNoteTitle() : newNoteTitle(),
                                st::font::dialogTitle, &AppThemeColors::textPrimary, this));
    QLabel *subtitle = noteLabel(noteSheetSubtitle(), this);
    rows->addWidget(subtitle);
    m_field->setObjectName(QStringLiteral("clientNoteField"));
    rows->addWidget(m_field);
    auto *buttons = new QHBoxLayout;
    auto *cancel = new DuruvavGhostButton(KitIcon::None, cancelLabel(), this);
    cancel->setObjectName(QStringLiteral("clientNoteCancel"));
    auto *ok =
        new DuruvavActionButton(KitIcon::None, existingText ? saveLabel() : addNoteLabel(), this);
    ok->setObjectName(QStringLiteral("clientNoteConfirm"));
    buttons->addWidget(cancel, 1);
    buttons->addWidget(ok, 1);
    rows->addLayout(buttons);
    // The layer is looked up at click time, once the sheet has been placed in one.
    connect(cancel, &QAbstractButton::clicked, this, [this] {
        if (ui::Layer *layer = ui::Layer::of(this))
            layer->finish();
    });
    connect(ok, &QAbstractButton::clicked, this, [this] { confirm(); });
    setMaximumWidth(style.sheetWidth);
}

void ClientNoteSheet::confirm()
{
    // The text is returned as it stands, even when empty; confirm is public, so it can also be
    // called without the button.
    if (ui::Layer *layer = ui::Layer::of(this))
        layer->finish(m_field->text());
}

} // namespace brisq::app::clients
