#pragma once

#include "backend/gateway/auth/SlidingWindows.h"

#include <QMutex>
#include <QString>

namespace brisq::server::auth {

// How much of each throttled operation the gateway accepts. 0 lifts a limit.
struct AuthLimits {
    // Failed password sign-ins of one account from one client address per 15 minutes.
    int signInFailures = 5;
    // Failed password sign-ins of one account from all addresses together per 15 minutes.
    // Past it, only an address that signed the account in before and has not failed since
    // may still try: guesses spread over many addresses stop, the owner's usual places do not.
    int accountSignInFailures = 20;
    // Sign-ups from one client address per 5 minutes.
    int signUps = 5;
    // Sign-ups from all client addresses together per 5 minutes: every local caller is on the
    // loopback, so this is what bounds a flood of fresh accounts from many addresses.
    int totalSignUps = 10;
    // Confirmation, recovery and staff invitation mails one client address may cause per hour.
    int mails = 30;
    // Seconds before another mail may go to the same e-mail address.
    int mailIntervalSeconds = 60;
};

// The gateway's memory of recent sign-ins, sign-ups and mails, shared by the workers
// (thread-safe). Every check and its count happen under one lock, so requests sent in
// parallel are counted like requests sent one after the other.
class AuthThrottle {
public:
    explicit AuthThrottle(AuthLimits limits = {});

    // One password check, counted as a failure from the moment it begins: a success or an
    // attempt that never reached the check takes it back. Move-only; an attempt neither
    // failed nor succeeded when destroyed is withdrawn.
    class SignInAttempt {
    public:
        SignInAttempt() = default; // refused
        SignInAttempt(SignInAttempt &&other) noexcept;
        SignInAttempt &operator=(SignInAttempt &&other) noexcept;
        SignInAttempt(const SignInAttempt &) = delete;
        SignInAttempt &operator=(const SignInAttempt &) = delete;
        ~SignInAttempt();

        bool admitted() const { return m_throttle != nullptr; }
        // The password was wrong: the attempt stays counted.
        void failed();
        // The password was right: the pair's failures are forgotten (the account's from
        // elsewhere are not), and the address is remembered as one the account signs in from.
        void succeeded();

    private:
        friend class AuthThrottle;
        void withdraw();
        AuthThrottle *m_throttle = nullptr;
        QString m_account;
        QString m_key;
        qint64 m_time = 0;
    };

    // Whether `account` may try a password from `client` now (counts nothing).
    bool signInAllowed(const QString &account, const QString &client, qint64 now);
    // Counts a password check of `account` from `client`; not admitted past the limit.
    SignInAttempt beginSignIn(const QString &account, const QString &client, qint64 now);

    // Counts a sign-up from `client`; false (and not counted) past its address's limit or the
    // limit of all addresses together.
    bool admitSignUp(const QString &client, qint64 now);

    struct MailAdmission {
        enum Outcome { Admitted, ClientOverLimit, TooSoon };
        Outcome outcome = Admitted;
        qint64 waitSeconds = 0; // TooSoon: before the address may get another mail

        bool admitted() const { return outcome == Admitted; }
        // A refusal's text, as the hosted service words it (its code is
        // "over_email_send_rate_limit").
        QString refusalMessage() const;
    };
    // Counts a mail to `email` caused by `client` unless either is over its limit: the
    // confirmation, recovery and staff invitation mails alike.
    MailAdmission admitMail(const QString &client, const QString &email, qint64 now);
    // What admitMail would answer now, counting nothing: for a request that must answer a
    // refusal of its mail before anything else it could tell.
    MailAdmission mailAllowed(const QString &client, const QString &email, qint64 now);

private:
    static QString accountKey(const QString &account);
    static QString pairKey(const QString &account, const QString &client);
    // Whether a password check of the pair may begin (m_mutex held).
    bool admitsSignIn(const QString &account, const QString &pair, qint64 now);
    // Whether a mail to `address` (a key of m_mailsByAddress) caused by `client` may go
    // (m_mutex held).
    MailAdmission mailAdmission(const QString &client, const QString &address, qint64 now);

    QMutex m_mutex;
    SlidingWindows m_signInFailures;
    SlidingWindows m_accountSignInFailures;
    SlidingWindows m_signedInFrom; // pairs that signed in lately
    SlidingWindows m_signUps;
    SlidingWindows m_allSignUps; // one key: every sign-up
    SlidingWindows m_mailsByClient;
    SlidingWindows m_mailsByAddress;
};

} // namespace brisq::server::auth
