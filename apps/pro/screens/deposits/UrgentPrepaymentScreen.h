#pragma once

// What the workspace shows in place of everything else while proofs of payment wait for a
// decision close to their appointment: a bar without a way back, the message, and one card per
// proof. It has no back: it goes once the watch finds nothing more to decide.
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
};

} // namespace brisq::app::deposits
