#pragma once

// Registration of this machine's push-messaging token for the signed-in user (`fcm_tokens`),
// kept current when the platform renews it. On a machine without a platform push token (every
// Linux machine) push stays off: nothing is written and nothing is reported as an error.
//
//   co_await FcmTokenService::instance().save();   // never fails
#include <QCoroTask>
#include <QObject>
#include <QString>

#include <memory>

namespace brisq::backend {
class SupabaseClient;
}
namespace brisq::platform {
class PushMessaging;
}

namespace brisq::shared {

// The name of the platform stored with a push token.
struct PlatformSupport {
    static QString operatingSystem();
};

class FcmTokenService {
public:
    // client: nullptr for the process's (SupabaseConfig); push: nullptr for the active
    // registry's plug-in (Plugins::push).
    explicit FcmTokenService(backend::SupabaseClient *client = nullptr,
                             platform::PushMessaging *push = nullptr);
    ~FcmTokenService();
    FcmTokenService(const FcmTokenService &) = delete;
    FcmTokenService &operator=(const FcmTokenService &) = delete;

    static FcmTokenService &instance();

    // Writes the user's token, then (once per service) follows the platform's token renewals
    // for whoever is signed in at the time. Failures are logged under "FcmTokenService.save
    // error" and go no further.
    QCoro::Task<void> save();

    // Upserts (user, token) with the platform, the stored market's language, "pro" and now.
    QCoro::Task<void> _upsert(QString userId, QString token);

private:
    // What the service's tasks use: shared with them, as the service may be gone when one of
    // them resumes.
    struct State {
        backend::SupabaseClient *client;
        platform::PushMessaging *push;
        // Holds the renewal subscription; none until the first successful save.
        std::unique_ptr<QObject> refreshContext;
    };
    static platform::PushMessaging *push(const State &state);
    static QCoro::Task<void> saveSteps(std::shared_ptr<State> state);
    static QCoro::Task<void> onTokenRefresh(std::shared_ptr<State> state, QString token);
    static QCoro::Task<void> saveRenewed(std::shared_ptr<State> state, QString token);
    static QCoro::Task<void> upsert(backend::SupabaseClient *client, QString userId,
                                    QString token);

    std::shared_ptr<State> m_state;
};

} // namespace brisq::shared
