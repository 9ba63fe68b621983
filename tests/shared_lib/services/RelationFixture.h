#pragma once

// What the outreach tests share: client accounts, favourites, visits and freed slots of the
// signed-in owner's salon (or another one), written with the service role.
#include "tests/shared_lib/services/ServiceFixture.h"

#include <QDateTime>
#include <QVariantMap>

namespace brisq::test {

class RelationFixture : public ServiceTest {
protected:
    // A client account (push offers as given); its id.
    QString client(bool pushOffers = true)
    {
        const QString id = newRowId();
        insert(
            "clients",
            QVariantMap{{"id", id}, {"full_name", "C " + id.left(4)}, {"push_offers", pushOffers}});
        return id;
    }
    void favourite(const QString &clientId, const QString &salon)
    {
        insert("client_favorites", QVariantMap{{"client_id", clientId}, {"pro_id", salon}});
    }
    // An appointment of the salon (the owner's by default) with nobody performing it (no
    // double-booking rule).
    QString booking(const QString &clientId, int hoursFromNow, const QString &status,
                    const QString &salon = {})
    {
        const QString id = newRowId();
        insert("appointments",
               QVariantMap{{"id", id},
                           {"pro_id", salon.isEmpty() ? ownerId : salon},
                           {"employee_id", ""},
                           {"client_id", clientId},
                           {"status", status},
                           {"appointment_date",
                            QDateTime::currentDateTimeUtc().addSecs(3600 * hoursFromNow)}});
        return id;
    }
    // `visits` past confirmed appointments of the client at the salon.
    void visits(const QString &clientId, int visits, const QString &salon = {})
    {
        for (int visit = 1; visit <= visits; ++visit)
            booking(clientId, -24 * visit, "confirmed", salon);
    }
    // A cancelled appointment ahead, performed by `employee` (the owner by default).
    QString freed(const QString &clientId, const QString &employee = {})
    {
        const QString id = booking(clientId, 48 + ++count, "cancelled");
        if (!employee.isEmpty())
            update("appointments", id, {{"employee_id", employee}});
        return id;
    }
    // Sends of the salon already made, `daysAgo` each.
    void pastCampaigns(std::initializer_list<int> daysAgo)
    {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QVariantList campaigns;
        for (const int days : daysAgo)
            campaigns.append(QVariantMap{{"pro_id", ownerId}, {"sent_at", now.addDays(-days)}});
        insert("pro_campaigns", campaigns);
    }

    int count = 0;
};

} // namespace brisq::test
