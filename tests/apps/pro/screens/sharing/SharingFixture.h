#pragma once

// What the sharing tests share: the application on the real gateway with a signed-in salon
// owner of Côte d'Ivoire (French texts, the salon's clock on UTC), a window that is an overlay
// area for the sheets and dialogs, a share plug-in that keeps what it is given, and
// service-role writes standing for the backend's other writers.
#include "apps/pro/screens/sharing/AvailabilityShareSheet.h"
#include "platform/backend_client/SupabaseClient.h"
#include "platform/plugins/ShareSheet.h"
#include "shared_lib/sharing/AvailabilityShareChoice.h"
#include "tests/support/AppHarness.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace brisq::test {

// The platform's share sheet as a user who always saves: it keeps each request.
class KeptShares : public platform::ShareSheet {
    Q_OBJECT
public:
    using platform::ShareSheet::ShareSheet;
    QCoro::Task<platform::ShareOutcome> share(platform::ShareRequest request) override;

    QList<platform::ShareRequest> requests;
};

class SharingFixture : public ::testing::Test {
protected:
    SharingFixture();
    ~SharingFixture() override;

    // A staff member of the owner's salon; their id.
    QString addStaff(const QString &fullName, const QString &role);
    // A service of that professional's catalogue; its id.
    QString addService(const QString &proId, const QString &name, int minutes);
    // The agenda the owner shares from, on that day: the staff added, the owner's services.
    shared::AvailabilityShareContext ownerContext(QDate day) const;
    // Opens the sharing sheet and waits for its first count.
    app::AvailabilityShareSheet *openSheet(const shared::AvailabilityShareContext &context,
                                           app::AvailabilityShareSheet::Readers readers = {});
    // The week day `days` from today in the salon (far enough that "now" takes nothing).
    static QDate salonDay(int days);
    QString snackBar() const;

    AppHarness app;
    TestAccount owner;
    std::unique_ptr<backend::SupabaseClient> admin;
    QWidget window;
    KeptShares *shares = nullptr;
    QList<shared::ShareProvider> staff;
};

} // namespace brisq::test
