#pragma once

#include "apps/pro/widgets/duruvav/KitButton.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"

#include <QBrush>
#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace brisq::app {

// The sidebar's colours: a dusk gradient with light text in the light theme, the theme's own
// colours in the dark one.
struct DuruvavSidebarPalette {
    QColor base;
    bool hasGradient = false;
    QColor selectedFill;
    QColor line;
    QColor text;
    QColor muted;
    QColor faint;
    QColor accent;

    QColor hoverFill() const;
    QBrush background(const QRectF &rect) const;
    static DuruvavSidebarPalette of(const QWidget *widget = nullptr);
};

// One sidebar entry.
struct DuruvavNavItem {
    QString label;
    Glyph icon;
    Glyph selectedIcon; // the outline icon when empty
    bool selected = false;
    std::function<void()> onTap;
    QString key;      // the row's object name (tours measure rows by it)
    QString shortcut; // e.g. "Ctrl+1"; the tooltip reads label · shortcut
};

// A sidebar row: padding 14 × 11, corners 6, the selected (or hover) fill, the icon (19) and
// the label (14); a button marked checked when selected.
class DuruvavSidebarRow : public KitButton {
    Q_OBJECT
public:
    explicit DuruvavSidebarRow(DuruvavNavItem item, QWidget *parent = nullptr);
    const DuruvavNavItem &item() const { return m_item; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DuruvavNavItem m_item;
};

// The account row of the sidebar's footer: an initials circle, the name and the role line,
// and a chevron.
class DuruvavSidebarAccount : public KitButton {
    Q_OBJECT
public:
    DuruvavSidebarAccount(const QString &name, const QString &roleLine, bool selected,
                          const QString &shortcutText, QWidget *parent = nullptr);
    void setSelected(bool selected);

    QSize sizeHint() const override { return {200, 34 + 16}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    QString m_roleLine;
    bool m_selected;
};

// The sign-out row of the sidebar's footer.
class DuruvavSidebarSignOut : public KitButton {
    Q_OBJECT
public:
    explicit DuruvavSidebarSignOut(const QString &label, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {200, 32}; }

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The desktop sidebar, 236 wide: the brand row (sun mark and brand text), the main entries,
// then, when there are any, a rule, the section heading and the section entries, all in a
// scrolling area; the footer widget at the bottom.
class DuruvavSidebar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 236;

    DuruvavSidebar(const QString &brand, const QList<DuruvavNavItem> &mainEntries,
                   const QString &sectionHeading, const QList<DuruvavNavItem> &sectionEntries,
                   QWidget *footer, QWidget *parent = nullptr);

    // Rebuilds the rows (selection, role-dependent entries).
    void setEntries(const QList<DuruvavNavItem> &mainEntries, const QString &sectionHeading,
                    const QList<DuruvavNavItem> &sectionEntries);
    QList<DuruvavSidebarRow *> rows() const { return m_rows; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_brand;
    QVBoxLayout *m_entries;
    QList<DuruvavSidebarRow *> m_rows;
};

} // namespace brisq::app
