#pragma once

#include <QObject>

namespace brisq::platform {

// Placeholder until the plug-ins land.
class PluginRegistry : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
};

} // namespace brisq::platform
