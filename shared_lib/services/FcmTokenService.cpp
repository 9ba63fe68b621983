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
    : m_client(client)
    , m_push(push)
{
}

FcmTokenService::~FcmTokenService() = default;

FcmTokenService &FcmTokenService::instance()
{
    static FcmTokenService shared;
    return shared;
}

platform::PushMessaging *FcmTokenService::push() const
{
    return m_push ? m_push : platform::Plugins::push();
}

QCoro::Task<void> FcmTokenService::save()
{
    const backend::Outcome<void> saved = co_await backend::outcomeOf(saveSteps());
    if (!saved.ok())
        logError(QStringLiteral("FcmTokenService.save error"), saved.error());
}

QCoro::Task<void> FcmTokenService::saveSteps()
{
    const std::optional<QString> platformToken = co_await push()->platformToken();
    if (!platformToken || platformToken->isEmpty()) {
        qDebug().noquote() << QStringLiteral(
            "FCM macOS : pas de jeton APNs, push désactivé sur ce poste.");
        co_return;
    }
    const QString userId = signedInUserId(backendClient(m_client));
    if (userId.isEmpty())
        co_return;
    const std::optional<QString> token = co_await push()->token();
    if (!token || token->isEmpty())
        co_return;
    co_await _upsert(userId, *token);

    if (m_refreshContext)
        co_return;
    m_refreshContext = std::make_unique<QObject>();
    QObject::connect(push(), &platform::PushMessaging::onTokenRefresh, m_refreshContext.get(),
                     [this](const QString &renewed) { runDetached(onTokenRefresh(renewed)); });
}

QCoro::Task<void> FcmTokenService::onTokenRefresh(QString token)
{
    const backend::Outcome<void> saved = co_await backend::outcomeOf(saveRenewed(token));
    if (!saved.ok())
        logError(QStringLiteral("FcmTokenService.onTokenRefresh error"), saved.error());
}

QCoro::Task<void> FcmTokenService::saveRenewed(QString token)
{
    const QString userId = signedInUserId(backendClient(m_client));
    if (userId.isEmpty())
        co_return;
    co_await _upsert(userId, token);
}

QCoro::Task<void> FcmTokenService::_upsert(QString userId, QString token)
{
    const QString locale = co_await MarketProvider::persistedLanguageCode();
    const QVariantMap row{{fcm::col::user_id, userId},
                          {fcm::col::token, token},
                          {fcm::col::platform, PlatformSupport::operatingSystem()},
                          {fcm::col::locale, locale},
                          {fcm::col::app, QString(fcm::appValue)},
                          {fcm::col::updated_at, isoUtc(brisq::nowUtc())}};
    co_await backendClient(m_client).from(fcm::table).upsert(row, fcm::onConflict).execute();
}

} // namespace brisq::shared
