#pragma once

class QWidget;

namespace brisq::platform {
class PluginRegistry;
}

namespace brisq::app {

// The application module's entry point. The host calls it once, after registering the
// plug-ins, with the widget that is the window's content; the module fills it and owns
// everything it creates under it.
__attribute__((visibility("default"))) void appMain(QWidget *content,
                                                    platform::PluginRegistry &registry);

} // namespace brisq::app
