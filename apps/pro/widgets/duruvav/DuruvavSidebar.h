#pragma once

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/DuruvavSidebarRow.h"

#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace brisq::app {

// The desktop sidebar, 236 wide (st::sidebar): the brand row (sun mark and brand text), the main
// entries, then, when there are any, a rule, the section heading and the section entries, all in a
// scrolling area; the footer widget at the bottom.
class DuruvavSidebar : public QWidget {
    Q_OBJECT
public:
    DuruvavSidebar(const QString &brand, const QList<DuruvavNavItem> &mainEntries,
                   const QString &sectionHeading, const QList<DuruvavNavItem> &sectionEntries,
                   QWidget *footer, QWidget *parent = nullptr,
                   const st::SidebarStyle &style = st::sidebar);

    // Rebuilds the rows (selection, role-dependent entries).
    void setEntries(const QList<DuruvavNavItem> &mainEntries, const QString &sectionHeading,
                    const QList<DuruvavNavItem> &sectionEntries);
    QList<DuruvavSidebarRow *> rows() const { return m_rows; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const st::SidebarStyle *m_style;
    QString m_brand;
    QVBoxLayout *m_entries;
    QList<DuruvavSidebarRow *> m_rows;
};

} // namespace brisq::app
