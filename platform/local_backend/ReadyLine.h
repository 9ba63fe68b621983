#pragma once

#include "platform/backend_client/BuildProject.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

namespace brisq::platform {

// The local backend's address must be plain http on this machine's loopback, with a port and
// nothing else (no user, path, query or fragment): the program sends its keys and sessions
// there, so an address elsewhere is refused whatever wrote it.
bool isLoopbackHttpUrl(const QUrl &url);

// An anonymous key as the backend prints it: visible ASCII, no spaces, bounded length (it
// goes into request headers).
bool isPlausibleAnonKey(const QString &key);

// The line the backend prints once it is ready: {"url": "http://127.0.0.1:PORT", "anon_key":
// "..."}. None, with the reason in *error, when it is not such a line.
std::optional<backend::ProjectConfig> parseReadyLine(const QByteArray &line, QString *error);

} // namespace brisq::platform
