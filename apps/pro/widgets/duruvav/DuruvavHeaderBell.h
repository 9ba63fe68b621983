#pragma once

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitButton.h"

namespace brisq::app {

// The bell of the desktop header (st::headerBell): a 38 × 38 square with the bell icon and, while
// the unread count is above 0, a danger badge on its top-right corner ("99+" above 99).
class DuruvavHeaderBell : public KitButton {
    Q_OBJECT
public:
    explicit DuruvavHeaderBell(int unread, QWidget *parent = nullptr,
                               const st::HeaderBellStyle &style = st::headerBell);

    int unread() const { return m_unread; }
    void setUnread(int unread);
    static QString badgeText(int unread); // "" for 0 or less

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSizeF badgeSize(const QString &text) const;
    double badgeLeft() const;

    const st::HeaderBellStyle *m_style;
    int m_unread;
};

} // namespace brisq::app
