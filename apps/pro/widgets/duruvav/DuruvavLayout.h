#pragma once

#include <QWidget>

#include <functional>

namespace brisq::app {

// The scope that tells every screen inside the workspace whether it is laid out for the
// desktop: desktop from 900 logical pixels of width (the scope fills the window's content).
// It also carries the action that opens the notifications side panel, the workspace's unread
// notifications count and the back action of the page in front. A screen asks DuruvavLayout::isDesktopOf(this): false when no scope holds
// it, so a screen shown outside the workspace (on the root navigator, in a sheet or a dialog)
// is laid out as on a narrow window. desktopChanged() comes only when the flag flips.
class DuruvavLayout : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDesktopMinWidth = 900;

    explicit DuruvavLayout(QWidget *child = nullptr, QWidget *parent = nullptr);

    void setChild(QWidget *child);
    QWidget *child() const { return m_child; }

    bool isDesktop() const { return m_desktop; }
    static bool isDesktopWidth(int width) { return width >= kDesktopMinWidth; }

    void setOpenNotifications(std::function<void()> action)
    {
        m_openNotifications = std::move(action);
    }
    // Opens the notifications panel on desktop; does nothing on a narrow window.
    void openNotifications() const;
    // The unread notifications the workspace counts; -1 until the first count.
    void setUnreadCount(int count);
    int unreadCount() const { return m_unread; }
    void setBackAction(std::function<void()> action) { m_back = std::move(action); }
    const std::function<void()> &backAction() const { return m_back; }

    static DuruvavLayout *maybeOf(const QWidget *widget);
    static bool isDesktopOf(const QWidget *widget);

Q_SIGNALS:
    void desktopChanged(bool desktop);
    void unreadChanged(int count);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_child = nullptr;
    bool m_desktop = false;
    int m_unread = -1;
    std::function<void()> m_openNotifications;
    std::function<void()> m_back;
};

} // namespace brisq::app
