#pragma once

// The texts of the statistics charts and detail screens: amounts in full and compact, axis
// labels, and the labels of buckets. Languages and currency follow the market in force.
#include "shared_lib/stats/ChartBuckets.h"
#include "shared_lib/stats/DetailBuckets.h"

#include <QDate>
#include <QString>

namespace brisq::app::statsformat {

// Decimals in the market's number format (a decimal comma in both markets' languages):
// "0"; 2,5M, 12M; 12,5K, 15K; below a thousand its whole part.
QString yLabel(double value);
// 2,50M FCFA, 15K FCFA, 12,5K FCFA, 950 FCFA (₡ in Costa Rica).
QString compact(double amount);
// The market's own amount format.
QString full(double amount);
// The revenue trend's axis: 2,5k, 40k; below a thousand without decimals.
QString thousands(double value);

// A detail bucket: "09h", "07/01" (a day, or a week's Monday), "janv." or "janv. '30".
QString detailLabel(const shared::stats::DetailBucketKey &key, bool withYear);
// The title of a bucket's sheet: its label, or for a week "Sem. 07/01 – 13/01".
QString sheetTitle(const shared::stats::DetailBucketKey &key, bool withYear);

// Trend chart labels: under the revenue line ("MMM" or "d/M"), under the booking bars
// ("MMM yy" or "d MMM"), and in the booking tooltip ("EEE d MMM", "'sem.' d MMM",
// "MMMM yyyy").
QString revenueAxisDate(const QDate &bucket, shared::stats::ChartBucketGranularity granularity);
QString bookingAxisDate(const QDate &bucket, shared::stats::ChartBucketGranularity granularity);
QString tooltipDate(const QDate &bucket, shared::stats::ChartBucketGranularity granularity);

// "sur 3 rendez-vous" / "sobre 3 citas" (and "RDV" / "cita(s)" in tooltips).
QString basketCountLine(int count);
QString basketCountShort(int count);

// The notice over a series cut at the row cap.
QString truncatedNotice();

} // namespace brisq::app::statsformat
