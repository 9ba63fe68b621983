#pragma once

#include <QMainWindow>
#include <QSettings>

#include <functional>

namespace brisq::platform {
class PluginRegistry;
}

namespace brisq::host {

// The program's one main window. awakeFromNib() builds it: the content widget that hosts the
// application module, the minimum size, the first-launch size and placement, the plug-ins,
// then the module's entry point.
//
// First launch ("HasLaunchedBefore" not true in the host's own settings): the content is sized
// 1440 × 900 and the window centred on its screen. Later launches neither resize nor centre:
// the window comes back with the frame it had when it was last closed, as desktop users
// expect (saved in the same settings).
class MainFlutterWindow : public QMainWindow {
    Q_OBJECT
public:
    using AppEntry = std::function<void(QWidget *content, platform::PluginRegistry &registry)>;

    static constexpr QSize minimumContentSize{900, 640};
    static constexpr QSize firstLaunchContentSize{1440, 900};
    static const QString hasLaunchedBeforeKey;
    static const QString geometryKey;

    // settingsPath: the host's settings file (empty for the default in the user's config
    // folder). entry: the application module's entry point (tests give their own).
    explicit MainFlutterWindow(const QString &settingsPath = {}, AppEntry entry = {},
                               QWidget *parent = nullptr);
    ~MainFlutterWindow() override;

    static QString defaultSettingsPath();

    void awakeFromNib();

    QWidget *content() const { return m_content; }
    platform::PluginRegistry *registry() const { return m_registry; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QSettings m_settings;
    AppEntry m_entry;
    QWidget *m_content = nullptr;
    platform::PluginRegistry *m_registry = nullptr;
};

} // namespace brisq::host
