#pragma once

// The appointment columns the statistics read, as QString keys made once (a row looked up by
// a QLatin1StringView builds a QString on every call, which a walk over 3,000 rows would pay
// for every column of every row), and the select list that reads only them: a tenth of a
// row's width, so a full period travels and parses several times faster.
#include "shared_lib/constants/BookingTables.h"

#include <QString>
#include <QStringList>

namespace brisq::shared::stats {

struct AppointmentKeys {
    using Col = QLatin1StringView;
    QString id{Col(tables::appointments::col::id)};
    QString appointmentDate{Col(tables::appointments::col::appointment_date)};
    QString duration{Col(tables::appointments::col::duration)};
    QString serviceId{Col(tables::appointments::col::service_id)};
    QString serviceName{Col(tables::appointments::col::service_name)};
    QString status{Col(tables::appointments::col::status)};
    QString clientId{Col(tables::appointments::col::client_id)};
    QString price{Col(tables::appointments::col::price)};
    QString originalPrice{Col(tables::appointments::col::original_price)};
    QString discountPercent{Col(tables::appointments::col::discount_percent)};
    QString isLoyaltyReward{Col(tables::appointments::col::is_loyalty_reward)};
    QString hasReview{Col(tables::appointments::col::has_review)};
    QString prepaymentStatus{Col(tables::appointments::col::prepayment_status)};
    QString prepaymentAmount{Col(tables::appointments::col::prepayment_amount)};
    QString cancelReason{Col(tables::appointments::col::cancel_reason)};
    QString employeeId{Col(tables::appointments::col::employee_id)};
    QString clientName{Col(tables::appointments::col::client_name)};

    // Every column above, joined by ", ".
    QString selectList() const
    {
        return QStringList{id,
                           appointmentDate,
                           duration,
                           serviceId,
                           serviceName,
                           status,
                           clientId,
                           price,
                           originalPrice,
                           discountPercent,
                           isLoyaltyReward,
                           hasReview,
                           prepaymentStatus,
                           prepaymentAmount,
                           cancelReason,
                           employeeId,
                           clientName}
            .join(QStringLiteral(", "));
    }
};

inline const AppointmentKeys &appointmentKeys()
{
    static const AppointmentKeys keys;
    return keys;
}

} // namespace brisq::shared::stats
