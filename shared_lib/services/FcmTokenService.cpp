/*
 * Saves this machine's push token for the signed-in user and keeps it current. save runs saveSteps
 * and only logs its failure. saveSteps needs a platform token, a user and a push token, upserts
 * the row, and then subscribes once to renewals. Each renewal runs onTokenRefresh detached, which
 * upserts the new token for whoever is signed in then. The tasks hold the shared State rather than
 * the service, and the renewal handler holds it only weakly.
 */
#include "shared_lib/services/FcmTokenService.h"

#include "platform/backend_client/common/Outcome.h"
#include "platform/plugins/Plugins.h"
#include "platform/plugins/PushMessaging.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/providers/MarketProvider.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/utils/Clock.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QDebug>

namespace brisq::shared {

namespace {
namespace fcm = tables::fcm_tokens;
} // namespace

QString PlatformSupport::operatingSystem()
{
    return fcm::platformValue;
}

FcmTokenService::FcmTokenService(backend::SupabaseClient *client, platform::PushMessaging *push)
    : m_state(std::make_shared<State>(State{client, push, nullptr}))
{
}

FcmTokenService::~FcmTokenService() = default;

FcmTokenService &FcmTokenService::instance()
{
    static FcmTokenService shared;
    return shared;
}

platform::PushMessaging *FcmTokenService::push(const State &state)
{
    // A push given at construction wins; otherwise the registry's plug-in is looked up anew on
    // each call.
    return state.push ? state.push : platform::Plugins::push();
}

QCoro::Task<void> FcmTokenService::save()
{
    const backend::Outcome<void> saved = co_await backend::outcomeOf(saveSteps(m_state));
    if (!saved.ok())
        logError(QStringLiteral("FcmTokenService.save error"), saved.error());
}

QCoro::Task<void> FcmTokenService::saveSteps(std::shared_ptr<State> state)
{
    const std::optional<QString> platformToken = co_await push(*state)->platformToken();
    // A missing or empty platform token ends the save before any user or backend work; it is only
    // a debug line, not an error, so save logs nothing.
    if (!platformToken || platformToken->isEmpty()) {
        qDebug().noquote() << QStringLiteral(
            "FCM macOS : pas de jeton APNs, push désactivé sur ce poste.");
        co_return;
    }
    const QString userId = signedInUserId(backendClient(state->client));
    // With nobody signed in, nothing is written and no renewal subscription is made.
    if (userId.isEmpty())
        co_return;
    const std::optional<QString> token = co_await push(*state)->token();
    if (!token || token->isEmpty())
        co_return;
    co_await upsert(state->client, userId, *token);

    // The subscription is made once per State: a later save rewrites the row but connects no
    // second handler.
    if (state->refreshContext)
        co_return;
    state->refreshContext = std::make_unique<QObject>();
    // The weak reference keeps the connection from holding the State alive. Once the State is
    // gone, the handler does nothing, and the context it owns disconnects with it.
    const std::weak_ptr<State> held = state;
    QObject::connect(push(*state), &platform::PushMessaging::onTokenRefresh,
                     state->refreshContext.get(), [held](const QString &renewed) {
                         if (const std::shared_ptr<State> alive = held.lock())
                             runDetached(onTokenRefresh(alive, renewed));
                     });
}

QCoro::Task<void> FcmTokenService::onTokenRefresh(std::shared_ptr<State> state, QString token)
{
    const backend::Outcome<void> saved = co_await backend::outcomeOf(saveRenewed(state, token));
    if (!saved.ok())
        logError(QStringLiteral("FcmTokenService.onTokenRefresh error"), saved.error());
}

QCoro::Task<void> FcmTokenService::saveRenewed(std::shared_ptr<State> state, QString token)
{
    // The user is read at renewal time, so a renewed token goes to whoever is signed in then, not
    // to the user of the first save.
    const QString userId = signedInUserId(backendClient(state->client));
    if (userId.isEmpty())
        co_return;
    co_await upsert(state->client, userId, token);
}

QCoro::Task<void> FcmTokenService::_upsert(QString userId, QString token)
{
    co_await upsert(m_state->client, userId, token);
}

QCoro::Task<void> FcmTokenService::upsert(backend::SupabaseClient *client, QString userId,
                                          QString token)
{
    const QString locale = co_await MarketProvider::persistedLanguageCode();
    const QVariantMap row{{fcm::col::user_id, userId},
                          {fcm::col::token, token},
                          {fcm::col::platform, PlatformSupport::operatingSystem()},
                          {fcm::col::locale, locale},
                          {fcm::col::app, QString(fcm::appValue)},
                          {fcm::col::updated_at, isoUtc(brisq::nowUtc())}};
    // The upsert uses fcm::onConflict, so a row matching that conflict target is updated rather
    // than added again.
    co_await backendClient(client).from(fcm::table).upsert(row, fcm::onConflict).execute();
}

} // namespace brisq::shared
