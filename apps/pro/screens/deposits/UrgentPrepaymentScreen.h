#pragma once

// What the workspace shows in place of everything else while proofs of payment wait for a
// decision close to their appointment: a bar without a way back, the message, and one card per
// proof. A decided proof's card goes at once and the message counts the others. It has no
// back: it goes once the watch finds nothing more to decide.
#include <QVariantList>
#include <QWidget>

namespace brisq::shared {
class PrepaymentActionsService;
}

namespace brisq::app::deposits {

class UrgentPrepaymentScreen : public QWidget {
    Q_OBJECT
public:
    // actions: who decides; nullptr: the process's PrepaymentActionsService.
    explicit UrgentPrepaymentScreen(const QVariantList &urgent,
                                    const shared::PrepaymentActionsService *actions = nullptr,
                                    QWidget *parent = nullptr);

    // The proofs still shown.
    int waiting() const { return m_waiting; }

Q_SIGNALS:
    // A proof's decision is stored; its card is gone.
    void decided(const QString &appointmentId);

private:
    int m_waiting = 0;
};

} // namespace brisq::app::deposits
