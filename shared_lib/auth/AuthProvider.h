#pragma once

// The application-wide view of the signed-in state: whether a user is signed in, the
// professional's sign-up (the profile travels in the account's metadata; the backend makes the
// `professionals` row from it), the code of the last failed sign-up, and the sign-out the user
// asked for. changed() is raised on every authentication event of the client (sign-in,
// sign-out, token refresh, user update) and on every change of the sign-up state.
//
//   AuthProvider &auth = AuthProvider::instance();
//   if (co_await auth.signUpPro(form)) { if (auth.isAuthenticated()) goHome(); else notice(); }
//   else showError(auth.errorCode());
//   co_await auth.signOut();
#include "platform/plugins/Geolocation.h"

#include <QCoroTask>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <exception>
#include <optional>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

// What the sign-up form gives, as the user typed it (the form trims).
struct ProSignUp {
    QString email;
    QString password;
    QString firstName;
    QString lastName;
    QString businessName;
    QString phone;
    QString cedula; // the business tax identifier, may be empty
    QStringList categories;
    QString province; // level 1 ("" when none chosen)
    QString canton;   // level 2
    QString district; // level 3
    QString fullAddress;
    QString googleMapsLink;
    QString market; // "ci" or "cr"
    bool acceptsPets = false;
    std::optional<platform::GeoPosition> position; // only latitude and longitude are sent
    // The salon's links by key ("instagram", "tiktok", "facebook", "website"); blank ones and
    // other keys are not sent.
    QMap<QString, QString> socialLinks;
};

class AuthProvider : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isAuthenticated READ isAuthenticated NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString errorCode READ errorCode NOTIFY changed)
public:
    // Listens to the client's authentication events for its whole life.
    explicit AuthProvider(backend::SupabaseClient &client, QObject *parent = nullptr);

    // The application's holder, made on first use over the process's client
    // (SupabaseConfig::init() must have completed) and living as long as that client.
    static AuthProvider &instance();

    // True when the client holds a signed-in session.
    bool isAuthenticated() const;
    // The signed-in user's id; empty when nobody is signed in.
    QString currentUserId() const;
    // The signed-in account's first and last name from its metadata, else its address; empty
    // when nobody is signed in.
    QString signedInName() const;

    // Signs in with e-mail and password; the user's id. A refusal (backend::AuthError) or any
    // other failure reaches the caller; an answer without a user is a backend::ProtocolError.
    QCoro::Task<QString> signIn(QString email, QString password);
    // Sends the password-reset e-mail, its link leading to redirectTo. A failure reaches the
    // caller.
    QCoro::Task<void> resetPasswordForEmail(QString email, QString redirectTo);
    // True while a sign-up runs.
    bool isLoading() const { return m_loading; }
    // The code of the last failed sign-up (see mapAuthError); empty when none.
    QString errorCode() const { return m_errorCode; }

    // Creates the account with the profile in its metadata and the confirmation link leading
    // to the site's "/auth/confirmed". True on success, whether or not a session exists now
    // (isAuthenticated() tells); false on failure, with errorCode() set. Never throws.
    QCoro::Task<bool> signUpPro(ProSignUp form);

    // Raises voluntarySignOut, signs out (the stored session is removed), raises changed().
    // A failure reaches the caller, with the flag lowered again.
    QCoro::Task<void> signOut();

    // The metadata signUpPro sends for a form.
    static QVariantMap signUpMetadata(const ProSignUp &form);
    // The address the confirmation e-mail leads to.
    static QString confirmationRedirect();

    static QString mapAuthError(const std::exception &error);
    static QString mapAuthError(const std::exception_ptr &error);

Q_SIGNALS:
    void changed();

private:
    backend::SupabaseClient &m_client;
    bool m_loading = false;
    QString m_errorCode;
};

} // namespace brisq::shared
