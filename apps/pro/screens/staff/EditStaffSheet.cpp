/*
 * Builds the edit sheet for one staff member's profile, starting from a StaffProfileDraft made
 * from the member map and the phone. Each field writes into m_draft as the user types, while
 * m_initial holds the baseline the draft is compared against. save() sends a snapshot of the draft
 * to the Save function, the StaffService by default, and finishes the layer on success; on failure
 * the message stays in the sheet. A leave guard runs mayLeave(), which asks before discarding only
 * when isDirty() reports changes. The close button makes m_initial equal to the draft before
 * finishing.
 */
#include "apps/pro/screens/staff/EditStaffSheet.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/staff/StaffTexts.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/common/AppDropdownField.h"
#include "apps/pro/widgets/common/ConfirmDiscardChanges.h"
#include "apps/pro/widgets/common/DraggableSheet.h"
#include "apps/pro/widgets/common/SheetError.h"
#include "apps/pro/widgets/common/SheetScrollArea.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavIconButton.h"
#include "apps/pro/widgets/duruvav/DuruvavPrimaryButton.h"
#include "apps/pro/widgets/duruvav/DuruvavSwitchRow.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/services/StaffService.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brisq::app::staff {

namespace pros = shared::tables::professionals;

namespace {

constexpr ui::SheetExtent kExtent{0.9, 0.5, 0.95};

QCoro::Task<void> saveThroughServices(QString memberId, shared::StaffProfileDraft draft)
{
    return shared::StaffService::instance().updateProfile(std::move(memberId), std::move(draft));
}

} // namespace

// An empty Save is replaced by the StaffService call, and m_initial starts as a copy of the draft.
EditStaffSheet::EditStaffSheet(QString memberId, QVariantMap member, std::optional<QString> phone,
                               Save saveTo, QWidget *parent)
    : QWidget(parent)
    , m_memberId(std::move(memberId))
    , m_saveTo(saveTo ? std::move(saveTo) : Save(&saveThroughServices))
    , m_draft(shared::staffProfileDraftOf(member, phone))
    , m_initial(m_draft)
    , m_error(new SheetError(QString(), this))
    , m_save(new DuruvavPrimaryButton(staff::saveChangesLabel(), KitIcon::None, this))
{
    const st::StaffStyle &style = st::staff;
    setObjectName(QStringLiteral("editStaffSheet"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(style.padding);
    outer->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->addWidget(
        themedLabel(staff::editEmployeeTitle(), st::font::appBarTitle, &AppThemeColors::ink, this),
        1);
    auto *close = new DuruvavIconButton(KitIcon::Close, common::closeLabel(), this);
    close->setObjectName(QStringLiteral("editStaffClose"));
    connect(close, &QAbstractButton::clicked, this, [this] {
        // The close button leaves at once, edits or not.
        m_initial = m_draft;
        if (ui::Layer *layer = ui::Layer::of(this))
            layer->finish();
    });
    header->addWidget(close);
    outer->addLayout(header);
    outer->addSpacing(style.blockGap);

    QScrollArea *scroll = sheetScrollArea(this);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(style.fieldGap);
    // Helper for the plain text fields. The pointer to member picks which draft string each
    // keystroke overwrites, so one lambda serves phone, Instagram, Facebook and website.
    const auto text = [this, content, column](const QString &label, const QString &value,
                                              Glyph icon, QString shared::StaffProfileDraft::*slot) {
        DuruvavTextField::Options options;
        options.label = label;
        options.text = value;
        options.leadingIcon = icon;
        options.onChanged = [this, slot](const QString &typed) { m_draft.*slot = typed; };
        auto *input = new DuruvavTextField(options, content);
        column->addWidget(input);
        return input;
    };
    {
        DuruvavTextField::Options bio;
        bio.label = staff::bioFieldLabel();
        bio.hint = staff::bioFieldHint();
        bio.text = m_draft.bio;
        bio.lines = style.bioLines;
        bio.onChanged = [this](const QString &typed) { m_draft.bio = typed; };
        m_bio = new DuruvavTextField(bio, content);
        m_bio->setObjectName(QStringLiteral("staffBioField"));
        column->addWidget(m_bio);
    }
    m_phone = text(common::personalPhoneLabel(), m_draft.phone, KitIcon::None,
                   &shared::StaffProfileDraft::phone);
    m_phone->setObjectName(QStringLiteral("staffPhoneField"));
    // When the phone was not loaded, the field is shown disabled with a hint, so it cannot be
    // typed into.
    if (!m_draft.phoneLoaded) {
        m_phone->setFieldEnabled(false);
        m_phone->setHint(staff::unavailableForNowHint());
    }
    text(QStringLiteral("Instagram"), m_draft.instagram, KitIcon::None,
         &shared::StaffProfileDraft::instagram)
        ->setObjectName(QStringLiteral("staffInstagramField"));
    text(QStringLiteral("Facebook"), m_draft.facebook, KitIcon::None,
         &shared::StaffProfileDraft::facebook)
        ->setObjectName(QStringLiteral("staffFacebookField"));
    text(staff::websiteFieldLabel(), m_draft.website, KitIcon::None,
         &shared::StaffProfileDraft::website)
        ->setObjectName(QStringLiteral("staffWebsiteField"));

    // The column already puts fieldGap between widgets, so adding the difference makes the gap
    // before the block equal blockGap. With blockGap 24 and fieldGap 12 it adds 12.
    column->addSpacing(style.blockGap - style.fieldGap);
    AppDropdownField::Options role;
    role.label = staff::roleFieldLabel();
    // Only employee and collaborator are offered. An empty dropdown value is ignored, so the
    // draft's role is never blanked from here.
    for (const QLatin1StringView choice : {pros::role::employee, pros::role::collaborator})
        role.entries.append({QString(choice), roleChoiceName(QString(choice))});
    role.value = m_draft.role;
    role.onChanged = [this](const QVariant &value) {
        if (!value.toString().isEmpty())
            m_draft.role = value.toString();
    };
    m_role = new AppDropdownField(role, content);
    m_role->setObjectName(QStringLiteral("staffRoleField"));
    column->addWidget(m_role);

    column->addSpacing(style.blockGap - style.fieldGap);
    DuruvavSwitchRow::Options reservable;
    reservable.icon = KitIcon::Calendar;
    reservable.title = staff::bookableTitle();
    reservable.subtitle = staff::bookableHint();
    reservable.value = m_draft.reservable;
    reservable.onChanged = [this](bool on) { m_draft.reservable = on; };
    m_reservable = new DuruvavSwitchRow(reservable, content);
    m_reservable->setObjectName(QStringLiteral("staffReservable"));
    column->addWidget(m_reservable);
    column->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    outer->addSpacing(style.fieldGap);
    m_error->setObjectName(QStringLiteral("editStaffError"));
    m_error->hide();
    outer->addWidget(m_error);
    outer->addSpacing(style.fieldGap);
    m_save->setObjectName(QStringLiteral("editStaffSave"));
    outer->addWidget(m_save);
    connect(m_save, &QAbstractButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<void> saving = save(); });
    // Leaving the sheet is guarded by mayLeave().
    ui::LeaveGuard::set(this, [this] { return mayLeave(); });
}

EditStaffSheet *EditStaffSheet::open(QWidget *context, QString memberId, QVariantMap member,
                                     std::optional<QString> phone, Save saveTo)
{
    auto *sheet = new EditStaffSheet(std::move(memberId), std::move(member), std::move(phone),
                                     std::move(saveTo));
    // The sheet is returned after opening, so a caller can reach its fields.
    openDraggableSheet(context, sheet, kExtent);
    return sheet;
}

QString EditStaffSheet::errorText() const
{
    // A hidden error reads as empty, even if an old message is still set.
    return m_error->isHidden() ? QString() : m_error->message();
}

void EditStaffSheet::setError(const QString &error)
{
    m_error->setMessage(error);
    // An empty message hides the box, which is how save() clears it before each attempt.
    m_error->setVisible(!error.isEmpty());
}

QCoro::Task<void> EditStaffSheet::save()
{
    // One save at a time: a second press while one runs is ignored.
    if (m_save->isLoading())
        co_return;
    setError(QString());
    QPointer<EditStaffSheet> self(this);
    m_save->setLoading(true);
    // The draft is copied before the await, because typing during the request keeps changing
    // m_draft. m_initial must become exactly what was sent.
    const shared::StaffProfileDraft written = m_draft;
    // The task is made on a line of its own: the draft is an aggregate (coroutines.md).
    QCoro::Task<void> saving = m_saveTo(m_memberId, written);
    const backend::Outcome<void> saved = co_await backend::outcomeOf(std::move(saving));
    // The sheet may be closed while saving; nothing is touched if it was destroyed.
    if (!self)
        co_return;
    m_save->setLoading(false);
    // On failure the sheet stays open, with the error shown above the button and the button usable
    // again.
    if (!saved.ok()) {
        logError(QStringLiteral("Équipe : erreur sauvegarde employé"), saved.error());
        setError(staff::saveErrorPrefix() + failureText(saved.error()));
        co_return;
    }
    // The sent snapshot becomes the new baseline before the success notice and the layer's finish.
    m_initial = written;
    ui::Presenter(this).showSnackBar(staff::employeeUpdatedText(), ui::SnackTone::Success);
    if (ui::Layer *layer = ui::Layer::of(this))
        layer->finish();
}

QCoro::Task<bool> EditStaffSheet::mayLeave()
{
    // A sheet with no changes leaves without asking; otherwise the answer to the discard
    // confirmation decides.
    if (!isDirty())
        co_return true;
    co_return co_await confirmDiscardChanges(this);
}

} // namespace brisq::app::staff
