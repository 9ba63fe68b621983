#include "apps/pro/screens/services/ServiceFormSheet.h"

#include "apps/pro/widgets/duruvav/DuruvavPrimaryButton.h"
#include "apps/pro/widgets/duruvav/DuruvavSwitchRow.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "platform/ui/Layer.h"
#include "shared_lib/services/ServiceCatalogueService.h"
#include "tests/apps/pro/screens/availability/SheetTestWindow.h"
#include "tests/support/Async.h"
#include "tests/support/TestDatabase.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

using namespace brisq;
using app::services::ServiceFormSheet;
using shared::ServiceField;
using test::AppHarness;
using test::TestAccount;

namespace {

int servicesOf(const QString &proId)
{
    return test::TestDatabase::instance()
        .exec(QStringLiteral("select count(*) from public.services where pro_id = $1"), {proId})
        .scalar()
        .value_or(QString())
        .toInt();
}

QString columnOf(const QString &serviceId, const QString &column)
{
    return test::TestDatabase::instance()
        .exec(QStringLiteral("select %1::text from public.services where id = $1").arg(column),
              {serviceId})
        .scalar()
        .value_or(QString());
}

// Makes the account a staff member of the owner's salon.
void makeStaff(const QString &id, const QString &ownerId, const char *role = "employee")
{
    test::TestDatabase::instance().exec(
        QStringLiteral("update public.professionals set role = $1, salon_id = $2 where id = $3"),
        {QString::fromLatin1(role), ownerId, id});
}

// A service "Coupe" of the signed-in professional, written as the form writes it.
void saveCoupe(const QString &group = {})
{
    shared::ServiceDraft d;
    d.name = QStringLiteral("Coupe");
    d.price = QStringLiteral("5000");
    d.group = group;
    d.minutes = 30;
    test::await(shared::ServiceCatalogueService().save(d));
}

void type(app::DuruvavTextField *field, const QString &text)
{
    if (field->lineEdit()) {
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), text);
    } else {
        field->textEdit()->selectAll();
        QTest::keyClicks(field->textEdit(), text);
    }
}

class ServiceFormTest : public test::SheetTestWindow {
protected:
    ServiceFormTest()
        : SheetTestWindow("serviceForm")
    {
    }

    // The form as the list opens it, once the role is known.
    ServiceFormSheet *openForm(const QVariantMap &service = {})
    {
        ServiceFormSheet *sheet =
            ServiceFormSheet::open(&window, service, [this] { ++savedCalls; });
        EXPECT_TRUE(AppHarness::waitUntil([sheet] { return sheet->roleKnown(); }));
        return sheet;
    }

    // Presses save and waits until the save has ended (the sheet closed or stopped).
    void pressSave(ServiceFormSheet *sheet)
    {
        QPointer<ServiceFormSheet> alive(sheet);
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        ASSERT_TRUE(AppHarness::waitUntil([alive] { return !alive || !alive->isSaving(); }));
    }

    static bool closed(ServiceFormSheet *sheet)
    {
        ui::Layer *layer = ui::Layer::of(sheet);
        return !layer || layer->isFinished();
    }

    // The owner's only service as the list reads it.
    QVariantMap storedService()
    {
        const QVariantList mine = test::await(shared::ServiceCatalogueService().myServices());
        EXPECT_EQ(mine.size(), 1);
        return mine.value(0).toMap();
    }

    int savedCalls = 0;
};

} // namespace

// A new service opens at a length the form accepts; typed with a decimal comma: a duration
// under 5 minutes stops the save with a message and writes nothing; with a duration it is
// stored as typed and the sheet closes after telling its opener.
TEST_F(ServiceFormTest, SavesANewServiceWithItsTypedPriceOnceItHasADuration)
{
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    ServiceFormSheet *sheet = openForm();
    EXPECT_EQ(sheet->title(), QStringLiteral("Nouveau service"));
    EXPECT_EQ(sheet->draft().durationMinutes(), 30) << "never 0 h 0 min at first";
    EXPECT_TRUE(sheet->mayManageDeposits());
    type(sheet->field(ServiceField::Name), QStringLiteral("Coupe"));
    type(sheet->field(ServiceField::Price), QStringLiteral("12,50"));
    EXPECT_TRUE(sheet->isDirty());

    sheet->edit([](shared::ServiceDraft &d) { d.minutes = 0; });
    pressSave(sheet);
    EXPECT_EQ(sheet->errorText(),
              QStringLiteral("La durée du service doit être d'au moins 5 minutes."));
    EXPECT_EQ(servicesOf(owner.id), 0);
    EXPECT_EQ(savedCalls, 0);

    sheet->edit([](shared::ServiceDraft &d) { d.minutes = 30; });
    QPointer<ServiceFormSheet> alive(sheet);
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil([&] { return !alive || closed(alive); }));
    EXPECT_EQ(savedCalls, 1);
    const QVariantMap stored = storedService();
    EXPECT_EQ(stored.value("name"), "Coupe");
    EXPECT_EQ(stored.value("price").toDouble(), 12.5);
    EXPECT_EQ(stored.value("duration"), 30);
    EXPECT_EQ(stored.value("pro_id"), owner.id);
}

// A typo in the price is shown under the field and nothing is written.
TEST_F(ServiceFormTest, ATypoInThePriceIsShownUnderTheField)
{
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    ServiceFormSheet *sheet = openForm();
    type(sheet->field(ServiceField::Name), QStringLiteral("Coupe"));
    type(sheet->field(ServiceField::Price), QStringLiteral("12,5O"));
    sheet->edit([](shared::ServiceDraft &d) { d.minutes = 30; });
    sheet->scrollToSection(10); // the deposit, far below the price
    pressSave(sheet);
    app::DuruvavTextField *price = sheet->field(ServiceField::Price);
    EXPECT_EQ(price->errorText(), QStringLiteral("Montant invalide (ex. 12,50 ou 1 500)"));
    QWidget *port = price->parentWidget();
    while (port && !qobject_cast<QScrollArea *>(port))
        port = port->parentWidget();
    ASSERT_NE(port, nullptr);
    port = static_cast<QScrollArea *>(port)->viewport();
    EXPECT_TRUE(port->rect().contains(QRect(price->mapTo(port, QPoint(0, 0)), price->size())))
        << "the refused price is brought into view";
    EXPECT_FALSE(closed(sheet));
    EXPECT_EQ(servicesOf(owner.id), 0);
}

// The owner's deposit needs a payment number or a card link: without one the banner says so
// and nothing is written; with the number the service is stored with its deposit.
TEST_F(ServiceFormTest, ADepositNeedsAWayToPayIt)
{
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    ServiceFormSheet *sheet = openForm();
    type(sheet->field(ServiceField::Name), QStringLiteral("Tatouage"));
    type(sheet->field(ServiceField::Price), QStringLiteral("20 000"));
    sheet->edit([](shared::ServiceDraft &d) { d.hours = 2; });
    QTest::mouseClick(sheet->depositSwitch(), Qt::LeftButton);
    ASSERT_TRUE(sheet->draft().prepaymentEnabled);
    type(sheet->field(ServiceField::PrepaymentAmount), QStringLiteral("5000"));
    pressSave(sheet);
    EXPECT_TRUE(sheet->errorText().startsWith(QStringLiteral("Ajoutez au moins un moyen de paiement")));
    EXPECT_EQ(servicesOf(owner.id), 0);

    type(sheet->phoneField(), QStringLiteral("07 01 02 03 04"));
    QPointer<ServiceFormSheet> alive(sheet);
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil([&] { return !alive || closed(alive); }));
    const QVariantMap stored = storedService();
    EXPECT_EQ(stored.value("prepayment_enabled"), true);
    EXPECT_EQ(stored.value("sinpe_phone"), "07 01 02 03 04");
    EXPECT_EQ(stored.value("prepayment_amount").toDouble(), 5000);
}

// An employee cannot switch a deposit, and a stored deposit nobody can pay stops their save
// with the same message as anyone's: the rule no longer depends on who saves.
TEST_F(ServiceFormTest, AnEmployeeIsStoppedByADepositWithoutMeans)
{
    const TestAccount owner = app.createPro();
    const TestAccount employee = app.createPro();
    makeStaff(employee.id, owner.id);
    test::TestDatabase::instance().exec(
        QStringLiteral("insert into public.services (pro_id, employee_id, created_by, name, price, "
                       "duration, prepayment_enabled, prepayment_type, prepayment_amount) values "
                       "($1, $1, $1, 'Ancien', 1000, 30, true, 'fixed', 500)"),
        {employee.id});
    app.signIn(employee);
    ServiceFormSheet *sheet = openForm(storedService());
    EXPECT_FALSE(sheet->mayManageDeposits());
    EXPECT_FALSE(sheet->depositSwitch()->isEnabled());
    QTest::mouseClick(sheet->depositSwitch(), Qt::LeftButton);
    EXPECT_TRUE(sheet->draft().prepaymentEnabled);
    type(sheet->field(ServiceField::Name), QStringLiteral("Ancien soin"));
    pressSave(sheet);
    EXPECT_TRUE(sheet->errorText().startsWith(QStringLiteral("Ajoutez au moins un moyen de paiement")));
    EXPECT_EQ(storedService().value("name"), "Ancien");
}

// A staff member who saves the owner's service is told it is not theirs; the row keeps its
// owner and its values. Opened as the owner's (Today's search), it reads so, with the reason,
// its fields shut and no save: nothing is offered that the backend would refuse.
TEST_F(ServiceFormTest, AStaffMemberSavingTheOwnersServiceIsRefused)
{
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    saveCoupe();
    const QVariantMap owners = storedService();
    const TestAccount staff = app.createPro();
    makeStaff(staff.id, owner.id, "collaborator");
    app.signIn(staff);
    ServiceFormSheet *sheet = openForm(owners);
    EXPECT_EQ(sheet->title(), QStringLiteral("Modifier le service"));
    type(sheet->field(ServiceField::Name), QStringLiteral("Ma coupe"));
    pressSave(sheet);
    EXPECT_TRUE(sheet->errorText().startsWith(QStringLiteral("Permission refusée")));
    EXPECT_FALSE(closed(sheet));
    const QString id = owners.value("id").toString();
    EXPECT_EQ(columnOf(id, QStringLiteral("name")), QStringLiteral("Coupe"));
    EXPECT_EQ(columnOf(id, QStringLiteral("pro_id")), owner.id);
    EXPECT_EQ(columnOf(id, QStringLiteral("created_by")), owner.id);

    ServiceFormSheet *shown = ServiceFormSheet::openReadOnly(&window, owners);
    EXPECT_TRUE(shown->isReadOnly());
    auto *reason = shown->findChild<QLabel *>(QStringLiteral("serviceFormReadOnly"));
    ASSERT_NE(reason, nullptr);
    EXPECT_TRUE(reason->isVisibleTo(shown));
    EXPECT_EQ(reason->text(),
              QStringLiteral("Ce service est celui du salon : seul le propriétaire peut le "
                             "modifier."));
    EXPECT_FALSE(shown->saveButton()->isVisibleTo(shown));
    EXPECT_FALSE(shown->field(ServiceField::Name)->isEnabledTo(shown));
    test::await(shown->save());
    EXPECT_TRUE(shown->errorText().isEmpty());
    EXPECT_EQ(columnOf(id, QStringLiteral("name")), QStringLiteral("Coupe"));
}

// An untouched edit form is clean; one typed character makes it dirty, and deleting it again
// makes it clean. The group suggestions arrive without making it dirty.
TEST_F(ServiceFormTest, TheChangeGuardFollowsWhatChanged)
{
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    saveCoupe(QStringLiteral("Coiffure"));
    ServiceFormSheet *sheet = openForm(storedService());
    ASSERT_TRUE(AppHarness::waitUntil([sheet] { return !sheet->groupSuggestions().isEmpty(); }));
    EXPECT_EQ(sheet->groupSuggestions(), QStringList{"Coiffure"});
    EXPECT_EQ(sheet->draft().group, QStringLiteral("Coiffure"));
    EXPECT_FALSE(sheet->isDirty());
    QLineEdit *name = sheet->field(ServiceField::Name)->lineEdit();
    name->setFocus();
    name->end(false);
    QTest::keyClick(name, Qt::Key_S);
    EXPECT_TRUE(sheet->isDirty());
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_FALSE(sheet->isDirty());
    QTest::mouseClick(sheet->groupBookingSwitch(), Qt::LeftButton);
    EXPECT_TRUE(sheet->draft().groupBooking);
    EXPECT_TRUE(sheet->isDirty());
}
