#pragma once

#include "shared_lib/staff/StaffRules.h"

#include <QCoroTask>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <optional>

namespace brisq::app {
class AppDropdownField;
class DuruvavButton;
class DuruvavPrimaryButton;
class DuruvavSwitchRow;
class DuruvavTextField;
class SheetError;
} // namespace brisq::app

namespace brisq::app::staff {

// What the owner edits of a staff member: presentation, personal phone, Instagram, Facebook
// and web-site links, role, and whether clients may book them. The personal phone is private:
// the sheet is given it as read before it opened, and when it could not be read the field is
// locked and never written, so a save cannot erase it. Leaving with changes asks first; the
// close button leaves at once.
class EditStaffSheet : public QWidget {
    Q_OBJECT
public:
    using Save = std::function<QCoro::Task<void>(QString memberId, shared::StaffProfileDraft)>;

    // member: the legacy row of the staff list; phone: the private phone, none when unread.
    EditStaffSheet(QString memberId, QVariantMap member, std::optional<QString> phone,
                   Save saveTo = {}, QWidget *parent = nullptr);

    static EditStaffSheet *open(QWidget *context, QString memberId, QVariantMap member,
                                std::optional<QString> phone, Save saveTo = {});

    const shared::StaffProfileDraft &draft() const { return m_draft; }
    bool isDirty() const { return !(m_draft == m_initial); }
    QString errorText() const;
    DuruvavTextField *bioField() const { return m_bio; }
    DuruvavTextField *phoneField() const { return m_phone; }
    AppDropdownField *roleField() const { return m_role; }
    DuruvavSwitchRow *reservableRow() const { return m_reservable; }
    DuruvavPrimaryButton *saveButton() const { return m_save; }

    QCoro::Task<void> save();

private:
    QCoro::Task<bool> mayLeave();
    void setError(const QString &error);

    QString m_memberId;
    Save m_saveTo;
    shared::StaffProfileDraft m_draft;
    shared::StaffProfileDraft m_initial;
    DuruvavTextField *m_bio = nullptr;
    DuruvavTextField *m_phone = nullptr;
    AppDropdownField *m_role = nullptr;
    DuruvavSwitchRow *m_reservable = nullptr;
    SheetError *m_error;
    DuruvavPrimaryButton *m_save;
};

} // namespace brisq::app::staff
