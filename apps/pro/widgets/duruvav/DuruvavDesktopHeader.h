#pragma once

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/DuruvavHeaderBell.h"
#include "apps/pro/widgets/duruvav/KitButton.h"

#include <QList>
#include <QWidget>

#include <functional>

class QBoxLayout;
class QLabel;

namespace brisq::app {

// The page header of the desktop sections: the title block (eyebrow, serif title, subtitle;
// empty parts left out), an optional widget beside it, and the actions (back, bell, primary
// button, further widgets) in a wrap. Below the narrow-width threshold, or where the title
// block and the actions do not fit side by side, the actions go under the title block; the
// header's minimum width is that of this narrow arrangement, so it never holds its window wider
// than the narrow form needs, whichever form it shows. A one-pixel line closes it at the
// bottom. Its numbers: st::desktopHeader.
class DuruvavDesktopHeader : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString eyebrow;
        QString title;
        QString subtitle;
        QWidget *beside = nullptr;
        int unreadCount = 0;
        std::function<void()> onBell;
        QString primaryLabel;
        std::function<void()> onPrimary;
        QList<QWidget *> actions;
        std::function<void()> onBack;
        int narrowWidth = 720;
        int maxWidth = 0; // 0: the full width
    };

    explicit DuruvavDesktopHeader(Options options, QWidget *parent = nullptr,
                                  const st::DesktopHeaderStyle &style = st::desktopHeader);

    void setTitle(const QString &eyebrow, const QString &title, const QString &subtitle);
    void setUnreadCount(int unread);
    DuruvavHeaderBell *bell() const { return m_bell; }
    KitButton *primaryButton() const { return m_primary; }
    KitButton *backButton() const { return m_back; }
    bool isNarrow() const { return m_narrow; }

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyStyle();
    void arrange(int width);

    const st::DesktopHeaderStyle *m_style;
    Options m_options;
    QBoxLayout *m_main;
    QBoxLayout *m_titleRow;
    QWidget *m_actions;
    QLabel *m_eyebrow;
    QLabel *m_title;
    QLabel *m_subtitle;
    DuruvavHeaderBell *m_bell = nullptr;
    KitButton *m_primary = nullptr;
    KitButton *m_back = nullptr;
    bool m_narrow = false;
};

} // namespace brisq::app
