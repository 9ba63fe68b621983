#include "shared_lib/auth/AuthProvider.h"

#include "platform/backend_client/SupabaseClient.h"
#include "platform/backend_client/common/BackendError.h"
#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/auth/AuthErrors.h"
#include "shared_lib/auth/VoluntarySignOut.h"
#include "shared_lib/backend/SupabaseConfig.h"
#include "shared_lib/config/SiteConfig.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/search/SearchFolding.h"

#include <QPointer>

namespace brisq::shared {

namespace meta = tables::auth_metadata;

AuthProvider::AuthProvider(backend::SupabaseClient &client, QObject *parent)
    : QObject(parent)
    , m_client(client)
{
    m_client.auth().onAuthStateChange(this,
                                      [this](const backend::AuthState &) { Q_EMIT changed(); });
}

AuthProvider &AuthProvider::instance()
{
    // Owned by the client it listens to: a client made again (tests) gets a holder of its own
    // instead of one left listening to the client it replaced.
    static QPointer<AuthProvider> holder;
    backend::SupabaseClient &client = SupabaseConfig::client();
    if (!holder || &holder->m_client != &client)
        holder = new AuthProvider(client, &client);
    return *holder;
}

bool AuthProvider::isAuthenticated() const
{
    return m_client.auth().currentSession().has_value();
}

QString AuthProvider::currentUserId() const
{
    const std::optional<backend::User> user = m_client.auth().currentUser();
    return user ? user->id : QString();
}

QString AuthProvider::signedInName() const
{
    const std::optional<backend::User> user = m_client.auth().currentUser();
    if (!user)
        return {};
    const QString name = (user->userMetadata.value(meta::first_name).toString() + QLatin1Char(' ') +
                          user->userMetadata.value(meta::last_name).toString())
                             .trimmed();
    return name.isEmpty() ? user->email : name;
}

QCoro::Task<QString> AuthProvider::signIn(QString email, QString password)
{
    const backend::AuthResponse response =
        co_await m_client.auth().signInWithPassword(std::move(email), std::move(password));
    if (!response.user)
        throw backend::ProtocolError(QStringLiteral("sign-in answered without a user"));
    co_return response.user->id;
}

QCoro::Task<void> AuthProvider::resetPasswordForEmail(QString email, QString redirectTo)
{
    co_await m_client.auth().resetPasswordForEmail(std::move(email), std::move(redirectTo));
}

QString AuthProvider::confirmationRedirect()
{
    return siteUrl() + QStringLiteral("/auth/confirmed");
}

QVariantMap AuthProvider::signUpMetadata(const ProSignUp &form)
{
    QVariantList categories;
    for (const QString &category : form.categories)
        categories.append(category);
    const QStringList tokenSources = QStringList{form.businessName, form.firstName, form.lastName,
                                                 form.province,     form.canton,    form.district} +
                                     form.categories;
    QVariantList tokens;
    for (const QString &token : buildProSearchTokens(tokenSources))
        tokens.append(token);

    QVariantMap data{
        {meta::account_type, QStringLiteral("pro")},
        {meta::role, QString(tables::professionals::role::owner)},
        {meta::first_name, form.firstName},
        {meta::last_name, form.lastName},
        {meta::full_name, QString(form.firstName + QLatin1Char(' ') + form.lastName).trimmed()},
        {meta::business_name, form.businessName},
        {meta::phone, form.phone},
        {meta::cedula, form.cedula},
        {meta::province, form.province},
        {meta::canton, form.canton},
        {meta::district, form.district},
        {meta::full_address, form.fullAddress},
        {meta::google_maps_link, form.googleMapsLink},
        {meta::categories, categories},
        {meta::search_tokens, tokens},
        {meta::market, form.market},
        {meta::accepts_pets, form.acceptsPets},
    };
    if (form.position) {
        data.insert(meta::latitude, form.position->latitude);
        data.insert(meta::longitude, form.position->longitude);
    }
    for (const QLatin1StringView key :
         {meta::instagram, meta::tiktok, meta::facebook, meta::website}) {
        const QString link = form.socialLinks.value(key).trimmed();
        if (!link.isEmpty())
            data.insert(key, link);
    }
    return data;
}

QCoro::Task<bool> AuthProvider::signUpPro(ProSignUp form)
{
    QPointer<AuthProvider> self(this);
    m_loading = true;
    m_errorCode.clear();
    Q_EMIT changed();
    QVariantMap metadata = signUpMetadata(form);
    QString redirect = confirmationRedirect();
    const backend::Outcome<backend::AuthResponse> signedUp =
        co_await backend::outcomeOf(m_client.auth().signUp(form.email, form.password,
                                                           std::move(metadata), std::move(redirect)));
    const QString failure = signedUp.ok() ? QString() : mapAuthError(signedUp.error());
    if (!self)
        co_return failure.isEmpty();
    m_errorCode = failure;
    m_loading = false;
    Q_EMIT changed();
    co_return failure.isEmpty();
}

QCoro::Task<void> AuthProvider::signOut()
{
    QPointer<AuthProvider> self(this);
    raiseVoluntarySignOut();
    try {
        co_await m_client.auth().signOut();
    } catch (...) {
        // No sign-out event will come to lower it, and a later expiry must not pass for one
        // the user asked for.
        lowerVoluntarySignOut();
        throw;
    }
    if (self)
        Q_EMIT changed();
}

QString AuthProvider::mapAuthError(const std::exception &error)
{
    return shared::mapAuthError(error);
}

QString AuthProvider::mapAuthError(const std::exception_ptr &error)
{
    return shared::mapAuthError(error);
}

} // namespace brisq::shared
