#pragma once

// The rules of an appointment made by hand, apart from any screen: a catalogue service as the
// appointment sheets read it, the session counter of a course, the invitation's response
// windows, the starts of a repeated series and the price an appointment is written with.
// Which services a member books with is the catalogue's rule (bookableCatalogues).
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <array>
#include <optional>

namespace brisq::shared {

// A service of the salon's catalogue. Flags count only when stored exactly true.
struct ServiceOffer {
    QString id;
    QString name;
    QString priceType;           // "fixed" (also when missing), "from", "range"
    std::optional<double> price; // missing: 0 wherever a price is written
    std::optional<double> priceMin;
    std::optional<double> priceMax;
    int durationMinutes = 30; // missing: 30
    int bufferMinutes = 0;    // missing: 0
    bool isMultiSession = false;
    int sessionCount = 2; // sessions of a course; missing: 2
    bool hasQuantityLimit = false;
    int maxBookings = 0;
    int bookingCount = 0;
    bool groupBookingEnabled = false;

    // From a `services` row or its legacy map (columns first, then the camelCase keys).
    static ServiceOffer fromRow(const QVariantMap &row);

    // Sold out: a quantity limit above 0 that the bookings have reached.
    bool isFull() const;
    bool priceIsFixed() const;
    bool pricedFrom() const;  // "from" the minimum price
    bool pricedRange() const; // between the minimum and the maximum
    int totalMinutes() const { return durationMinutes + bufferMinutes; }
};

// The services of the rows (or legacy maps), in their order.
QList<ServiceOffer> serviceOffersOf(const QVariantList &rows);

// The service a new sheet starts on: the first that is not full (a full one cannot be
// chosen); none when every service is full or there is none.
std::optional<ServiceOffer> firstChoosableService(const QList<ServiceOffer> &services);

// Where the linked client stands in a course of the service.
struct SessionInfo {
    int sessionNumber = 1;
    int totalSessions = 2;
    QString seriesId;            // the course joined; empty: a new course
    std::optional<double> price; // the price announced for the next session

    bool operator==(const SessionInfo &) const = default;
};

// The next session after the client's earlier confirmed appointments of the service (rows or
// legacy maps, any order): their count + 1, the newest one's course and next-session price.
SessionInfo sessionInfoAfter(const QVariantList &earlierConfirmed, int totalSessions);

// The hours a client may be given to answer an invitation.
inline constexpr std::array<int, 6> responseWindowHours{1, 3, 6, 12, 24, 48};
inline constexpr int defaultResponseWindowHours = 24;

// The windows that end before the start: all of them without a start, else those of at most
// the time left until the start.
QList<int> availableWindowChoices(const std::optional<QDateTime> &start, const QDateTime &now);

// The repeat of a series and its spacing in days (a "month" is 30 days).
enum class SeriesFrequency { Weekly, Biweekly, Monthly };
int intervalDays(SeriesFrequency frequency);
inline constexpr int minSeriesCount = 2;
inline constexpr int maxSeriesCount = 12;
inline constexpr int defaultSeriesCount = 4;

// The starts of the occurrences: `start` plus k intervals for k = 0 … count - 1, each on the
// same wall-clock time of its own day.
QList<QDateTime> occurrenceStarts(const QDateTime &start, SeriesFrequency frequency, int count);

// The price an appointment is written with.
struct PriceChoice {
    double price = 0;
    bool pending = false;          // to be fixed after the visit
    std::optional<double> minimum; // only while pending
    std::optional<double> maximum;

    bool operator==(const PriceChoice &) const = default;
};

// A later session of a course with an announced price takes that price; a fixed price, or a
// later session of a course, is the service's price; any other is pending between the
// service's minimum and maximum. A course whose session is unknown counts as its first
// session, so an unknown session never turns a pending price into a fixed one.
PriceChoice priceFor(const ServiceOffer &service, const std::optional<SessionInfo> &session);

} // namespace brisq::shared
