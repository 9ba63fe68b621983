/*
 * Implements the listener by connecting onState to the auth client's state changes and redirecting
 * through the root navigator.
 */
#include "apps/pro/main/SessionExpiryListener.h"

#include "apps/pro/main/AppRoutes.h"
#include "platform/backend_client/auth/AuthClient.h"
#include "platform/ui/Navigator.h"
#include "shared_lib/auth/VoluntarySignOut.h"

#include <QDebug>

namespace brisq::app {

SessionExpiryListener::SessionExpiryListener(backend::AuthClient &auth, ui::Navigator *root,
                                             QObject *parent)
    : QObject(parent)
    , m_root(root)
{
    auth.onAuthStateChange(this, [this](const backend::AuthState &state) { onState(state); });
}

void SessionExpiryListener::onState(const backend::AuthState &state)
{
    if (state.session) {
        m_hadSession = true;
        return;
    }
    if (!m_hadSession || state.event != backend::AuthChangeEvent::SignedOut)
        return;
    // Cleared before the voluntary check, so a second SignedOut with no new session in between is
    // ignored on either path.
    m_hadSession = false;
    if (shared::voluntarySignOut()) {
        shared::lowerVoluntarySignOut();
        qInfo().noquote() << QStringLiteral("🔓 Déconnexion volontaire");
        return;
    }
    qInfo().noquote() << QStringLiteral("🔓 Session expirée — redirection vers /login");
    // m_root is a QPointer, so once the navigator is deleted the redirect is skipped rather than
    // made on a dead object.
    if (m_root)
        m_root->clearAndPush(routes::kLogin, true);
}

} // namespace brisq::app
