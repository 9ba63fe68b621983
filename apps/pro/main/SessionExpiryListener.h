#pragma once

#include <QObject>
#include <QPointer>

namespace brisq::backend {
class AuthClient;
struct AuthState;
} // namespace brisq::backend
namespace brisq::ui {
class Navigator;
}

namespace brisq::app {

// Sends the user back to "/login" with the expired-session notice when the session ends
// without the user having asked for it (revoked or refused on refresh), from wherever the
// user was. It follows the client's authentication states (the current one first):
//   1. a state with a session: a session has been seen; nothing more;
//   2. otherwise only a sign-out after a seen session counts;
//   3. the seen session is forgotten;
//   4. a voluntary sign-out (the flag raised by whoever signed out) lowers the flag and stops:
//      that code does its own navigation;
//   5. otherwise every page goes and "/login" opens with the argument true.
class SessionExpiryListener : public QObject {
    Q_OBJECT
public:
    SessionExpiryListener(backend::AuthClient &auth, ui::Navigator *root, QObject *parent);

    bool hadSession() const { return m_hadSession; }

private:
    void onState(const backend::AuthState &state);

    QPointer<ui::Navigator> m_root;
    bool m_hadSession = false;
};

} // namespace brisq::app
