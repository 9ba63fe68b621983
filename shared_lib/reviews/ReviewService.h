#pragma once

// The salon's reviews over a period, for the review card and the reviews page. Both read the
// period through periodBoundsUtc (the start as given, the last day whole), so the card's count
// is the page's. Every call reads afresh; a failed read reaches the caller.
//
//   const reviews::ReviewStats figures =
//       co_await ReviewService::instance().reviewStats(ownerId, period, employeeId);
#include "shared_lib/reviews/ReviewFigures.h"
#include "shared_lib/utils/DateTimeRange.h"

#include <QCoroTask>
#include <QString>
#include <QVariantList>

#include <array>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

class ReviewService {
public:
    // client: the backend client to talk through; nullptr: the process's (SupabaseConfig).
    explicit ReviewService(backend::SupabaseClient *client = nullptr);

    static ReviewService &instance();

    // The figures of the reviews left in the period about the salon whose owner is `ownerId`.
    // employeeId: empty or "all" = every review of the salon, else the reviews of that member.
    QCoro::Task<reviews::ReviewStats> reviewStats(QString ownerId, DateTimeRange period,
                                                  QString employeeId = {}) const;

    // The reviews themselves, newest first, as entries: "rating", "accueil", "proprete",
    // "cadre", "qualite" (as stored; none when missing), "comment", "service",
    // "professionalName", "createdAt". employeeId as above.
    QCoro::Task<QVariantList> reviews(QString ownerId, DateTimeRange period,
                                      QString employeeId = {}) const;

    // The keys of an entry's overall and detailed ratings (in reviews::Category order).
    static QString ratingKey();
    static const std::array<QString, reviews::categoryCount> &categoryKeys();

private:
    backend::SupabaseClient *m_client;
};

} // namespace brisq::shared
