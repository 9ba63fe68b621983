#pragma once

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>

namespace brisq::backend {

// Counts failed sign-ins per e-mail address and per client address over a sliding window;
// past either limit, sign-ins are refused until old failures leave the window. Thread-safe.
class RateLimiter {
public:
    struct Limits {
        int perAddress = 5;
        int perClient = 30;
        qint64 windowSeconds = 15 * 60;
    };
    RateLimiter()
        : RateLimiter(Limits{})
    {
    }
    explicit RateLimiter(Limits limits)
        : m_limits(limits)
    {
    }

    bool allows(const QString &address, const QString &client, qint64 nowSeconds);
    void recordFailure(const QString &address, const QString &client, qint64 nowSeconds);
    // A successful sign-in forgets the address's failures.
    void forget(const QString &address);

private:
    int countRecent(QList<qint64> &times, qint64 nowSeconds);

    Limits m_limits;
    QMutex m_mutex;
    QHash<QString, QList<qint64>> m_byAddress;
    QHash<QString, QList<qint64>> m_byClient;
};

} // namespace brisq::backend
