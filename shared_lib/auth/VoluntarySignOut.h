#pragma once

// The process-wide flag of a sign-out the application asked for itself. Whoever signs out on
// purpose raises it just before signing out; the root's authentication listener lowers it
// when the sign-out event arrives and then stays silent (no expired-session notice).
//
//   raiseVoluntarySignOut();
//   co_await client.auth().signOut();
//   ... // in the listener: if (voluntarySignOut()) { lowerVoluntarySignOut(); return; }
namespace brisq::shared {

bool voluntarySignOut();
void raiseVoluntarySignOut();
void lowerVoluntarySignOut();

} // namespace brisq::shared
