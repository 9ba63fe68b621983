/*
 * Counts recent password failures, sign-ups and mails in per-key sliding windows, and decides from
 * those counts whether each request may go ahead. One mutex guards every window, and each check
 * runs in the same locked section as the count it leads to. A sign-in is counted as a failure
 * before its password is checked. The SignInAttempt handed back then keeps that entry (failed),
 * takes it back (withdraw, or destruction), or clears the pair's failures and records the pair as
 * a usual place (succeeded). Accounts and mail addresses are keyed trimmed and lower-cased.
 */
#include "backend/gateway/auth/AuthThrottle.h"

namespace brisq::server::auth {

namespace {

// 900 seconds, shared by the per-pair and per-account failure windows.
constexpr qint64 kSignInWindow = 15 * 60;
// 300 seconds for both the per-client and the all-clients sign-up windows.
constexpr qint64 kSignUpWindow = 5 * 60;
// 3600 seconds for the per-client mail count.
constexpr qint64 kMailWindow = 60 * 60;
// How long an address that signed an account in is remembered as one of its usual places.
constexpr qint64 kSignedInFromWindow = 30 * 24 * 60 * 60;

} // namespace

// A ceiling of 0 in AuthLimits reaches the matching window unchanged. The signed-in-from window
// gets 1 or 0 only by whether the account ceiling is on.
AuthThrottle::AuthThrottle(AuthLimits limits)
    : m_signInFailures(limits.signInFailures, kSignInWindow)
    , m_accountSignInFailures(limits.accountSignInFailures, kSignInWindow)
    // Only remembered while an account ceiling may need it.
    , m_signedInFrom(limits.accountSignInFailures > 0 ? 1 : 0, kSignedInFromWindow)
    , m_signUps(limits.signUps, kSignUpWindow)
    , m_allSignUps(limits.totalSignUps, kSignUpWindow)
    , m_mailsByClient(limits.mails, kMailWindow)
    // At most one mail per address within the interval.
    , m_mailsByAddress(limits.mailIntervalSeconds > 0 ? 1 : 0, limits.mailIntervalSeconds)
{
}

QString AuthThrottle::accountKey(const QString &account)
{
    return account.trimmed().toLower();
}

QString AuthThrottle::pairKey(const QString &account, const QString &client)
{
    // Only the account half is normalised; the client is kept as given, after a newline separator.
    return accountKey(account) + QLatin1Char('\n') + client;
}

bool AuthThrottle::admitsSignIn(const QString &account, const QString &pair, qint64 now)
{
    // A pair over its own limit is refused even where the account ceiling would let it through.
    if (!m_signInFailures.hasRoom(pair, now))
        return false;
    if (m_accountSignInFailures.hasRoom(account, now))
        return true;
    // Past the account ceiling, only a pair that signed in within 30 days and has no failure in
    // the current 15 minutes may try. For example, once 20 failures from elsewhere fill the
    // account window, the owner's usual address still gets in, but its first wrong password shuts
    // it out too.
    return m_signedInFrom.count(pair, now) > 0 && m_signInFailures.count(pair, now) == 0;
}

bool AuthThrottle::signInAllowed(const QString &account, const QString &client, qint64 now)
{
    QMutexLocker lock(&m_mutex);
    return admitsSignIn(accountKey(account), pairKey(account, client), now);
}

// The keys are built before the lock, since they read no shared state.
AuthThrottle::SignInAttempt AuthThrottle::beginSignIn(const QString &account, const QString &client,
                                                      qint64 now)
{
    SignInAttempt attempt;
    const QString accountName = accountKey(account);
    const QString key = pairKey(account, client);
    QMutexLocker lock(&m_mutex);
    // A refused attempt is returned default-constructed, so admitted() is false and its
    // destruction touches nothing.
    if (!admitsSignIn(accountName, key, now))
        return attempt;
    // Added before the password is checked, so parallel attempts already see each other when they
    // reach admitsSignIn.
    m_signInFailures.add(key, now);
    m_accountSignInFailures.add(accountName, now);
    attempt.m_throttle = this;
    attempt.m_account = accountName;
    attempt.m_key = key;
    attempt.m_time = now;
    return attempt;
}

bool AuthThrottle::admitSignUp(const QString &client, qint64 now)
{
    QMutexLocker lock(&m_mutex);
    // The empty string is the single key of the all-clients window. Both limits are checked before
    // either count is added, so a refusal counts nothing.
    if (!m_signUps.hasRoom(client, now) || !m_allSignUps.hasRoom(QString(), now))
        return false;
    m_signUps.add(client, now);
    m_allSignUps.add(QString(), now);
    return true;
}

AuthThrottle::MailAdmission AuthThrottle::mailAdmission(const QString &client,
                                                        const QString &address, qint64 now)
{
    // The client limit is checked first: a client over it gets ClientOverLimit with no wait, even
    // when the address is also too soon.
    if (!m_mailsByClient.hasRoom(client, now))
        return {MailAdmission::ClientOverLimit, 0};
    // A positive wait, say 42 seconds, comes back as TooSoon and is shown to the caller in
    // refusalMessage.
    if (const qint64 wait = m_mailsByAddress.secondsUntilRoom(address, now); wait > 0)
        return {MailAdmission::TooSoon, wait};
    return {};
}

AuthThrottle::MailAdmission AuthThrottle::admitMail(const QString &client, const QString &email,
                                                    qint64 now)
{
    const QString address = accountKey(email);
    QMutexLocker lock(&m_mutex);
    const MailAdmission admission = mailAdmission(client, address, now);
    // Both windows count the mail only when it is admitted; a refused mail leaves every count as
    // it was.
    if (admission.admitted()) {
        m_mailsByClient.add(client, now);
        m_mailsByAddress.add(address, now);
    }
    return admission;
}

AuthThrottle::MailAdmission AuthThrottle::mailAllowed(const QString &client, const QString &email,
                                                      qint64 now)
{
    const QString address = accountKey(email);
    QMutexLocker lock(&m_mutex);
    return mailAdmission(client, address, now);
}

QString AuthThrottle::MailAdmission::refusalMessage() const
{
    // With waitSeconds 42 this reads "...only request this after 42 seconds."; every other outcome
    // gets the generic text.
    if (outcome == TooSoon)
        return QStringLiteral("For security purposes, you can only request this after %1 "
                              "seconds.")
            .arg(waitSeconds);
    return QStringLiteral("Email rate limit exceeded");
}

AuthThrottle::SignInAttempt::SignInAttempt(SignInAttempt &&other) noexcept
    : m_throttle(std::exchange(other.m_throttle, nullptr))
    , m_account(std::move(other.m_account))
    , m_key(std::move(other.m_key))
    , m_time(other.m_time)
{
}

AuthThrottle::SignInAttempt &AuthThrottle::SignInAttempt::operator=(SignInAttempt &&other) noexcept
{
    if (this != &other) {
        // The entry this attempt still holds is taken back before it is overwritten; otherwise
        // that failure would stay counted.
        withdraw();
        m_throttle = std::exchange(other.m_throttle, nullptr);
        m_account = std::move(other.m_account);
        m_key = std::move(other.m_key);
        m_time = other.m_time;
    }
    return *this;
}

AuthThrottle::SignInAttempt::~SignInAttempt()
{
    withdraw();
}

void AuthThrottle::SignInAttempt::withdraw()
{
    if (!m_throttle)
        return;
    QMutexLocker lock(&m_throttle->m_mutex);
    // Removes only the entries added at m_time, leaving the pair's and account's other failures
    // counted. Nulling the pointer makes a second call do nothing.
    m_throttle->m_signInFailures.remove(m_key, m_time);
    m_throttle->m_accountSignInFailures.remove(m_account, m_time);
    m_throttle = nullptr;
}

void AuthThrottle::SignInAttempt::failed()
{
    // The counts stay; dropping the pointer only keeps the destructor from withdrawing them.
    m_throttle = nullptr;
}

void AuthThrottle::SignInAttempt::succeeded()
{
    if (!m_throttle)
        return;
    QMutexLocker lock(&m_throttle->m_mutex);
    // All of the pair's failures are cleared, not just this one, while only this attempt's entry
    // leaves the account window.
    m_throttle->m_signInFailures.clear(m_key);
    m_throttle->m_accountSignInFailures.remove(m_account, m_time);
    // Cleared then re-added, so the pair keeps one entry and its 30 days restart from this
    // sign-in.
    m_throttle->m_signedInFrom.clear(m_key);
    m_throttle->m_signedInFrom.add(m_key, m_time);
    m_throttle = nullptr;
}

} // namespace brisq::server::auth
