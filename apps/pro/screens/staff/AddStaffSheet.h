#pragma once

#include "shared_lib/services/RoleInfo.h"
#include "shared_lib/services/StaffService.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QStackedLayout;

namespace brisq::app {
class DuruvavPrimaryButton;
class DuruvavTextField;
} // namespace brisq::app

namespace brisq::app::staff {

class RoleCard;

// The invitation of a new staff member: first and last name, professional e-mail address and
// role. The backend makes the account and sends the invitation; the sheet collects, checks
// (an address of the wrong form is refused here) and reports. Only the salon's owner gets the
// form: anyone else sees the sheet close with a notice.
class AddStaffSheet : public QWidget {
    Q_OBJECT
public:
    // Where the sheet's data goes; the defaults use the services.
    struct Source {
        std::function<QCoro::Task<std::optional<shared::RoleInfo>>()> role;
        std::function<QCoro::Task<shared::InvitationOutcome>(shared::StaffInvitation)> invite;
    };
    enum class State { CheckingOwner, OwnerCheckFailed, Form };

    explicit AddStaffSheet(Source source = {}, QWidget *parent = nullptr);

    static AddStaffSheet *open(QWidget *context, Source source = {});

    State state() const { return m_state; }
    DuruvavTextField *firstNameField() const { return m_firstName; }
    DuruvavTextField *lastNameField() const { return m_lastName; }
    DuruvavTextField *emailField() const { return m_email; }
    DuruvavPrimaryButton *sendButton() const { return m_send; }
    RoleCard *roleCard(const QString &role) const;
    const QString &selectedRole() const { return m_role; }
    bool isSending() const { return m_sending; }

    void selectRole(const QString &role);
    QCoro::Task<void> checkOwner();
    QCoro::Task<void> send();

    // The notice of a refusal code ("email_taken", "not_owner", "invalid_email", any other).
    static QString refusalMessage(const QString &code);

private:
    void setState(State state);
    QWidget *buildForm();
    void closeWith(const QString &notice, bool success);

    Source m_source;
    State m_state = State::CheckingOwner;
    bool m_isOwner = false;
    bool m_sending = false;
    QString m_role;
    QStackedLayout *m_pages;
    QWidget *m_loading;
    QWidget *m_error;
    DuruvavTextField *m_firstName = nullptr;
    DuruvavTextField *m_lastName = nullptr;
    DuruvavTextField *m_email = nullptr;
    QList<RoleCard *> m_cards;
    DuruvavPrimaryButton *m_send = nullptr;
};

// A role to choose: its icon, title and description; the chosen one carries the accent border,
// the accent's wash and a check mark.
class RoleCard : public QWidget {
    Q_OBJECT
public:
    RoleCard(QString role, QString title, QString description, QWidget *parent = nullptr);

    const QString &role() const { return m_role; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

Q_SIGNALS:
    void chosen(const QString &role);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_role;
    bool m_selected = false;
};

} // namespace brisq::app::staff
