#pragma once

// What the appointment sheet tests share: the application on the real gateway with a signed-in
// salon owner of Côte d'Ivoire (French texts, the salon's clock on UTC), a window that is an
// overlay area for the sheets and dialogs, and service-role writes standing for the backend's
// other writers.
#include "platform/backend_client/SupabaseClient.h"
#include "tests/support/AppHarness.h"

#include <QDateTime>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace brisq::test {

class SheetFixture : public ::testing::Test {
protected:
    SheetFixture();

    // A service of the owner's catalogue, or of the catalogue `columns` names ("pro_id"); its
    // id.
    QString addService(QVariantMap columns);
    // A member of the owner's salon with the role ("employee", "collaborator"), as the
    // invitation leaves them; the application is signed in as them.
    TestAccount signInMember(const QString &role);
    // A client account; when `known`, the owner's salon knows them (an earlier visit). Its id.
    QString addClient(const QString &fullName, const QString &phone, bool known);
    // A row written by the backend's other writers; `columns` completes the owner's row.
    void addAppointment(QVariantMap columns);
    QVariantList appointments();
    QVariantMap onlyRow(const QString &table, const QString &column, const QVariant &value);

    // A date-time of the salon (UTC in Côte d'Ivoire) `days` from today at hh:mm.
    static QDateTime salonDay(int days, int hour, int minute = 0);
    QString snackBar() const;

    AppHarness app;
    TestAccount owner;
    std::unique_ptr<backend::SupabaseClient> admin;
    QWidget window;
};

} // namespace brisq::test
