#pragma once

#include <QVariantMap>
#include <QWidget>

class QVBoxLayout;

namespace brisq::app::blocks {
class ServicesBlock;
}

namespace brisq::app::profile {

// The desktop profile page's services as a table: "Service", "Groupe" (from 720 pixels of
// width only), "Durée", "Prix", "Acompte"; one bordered row per service of the section's list,
// in its order, each opening the service form. The section stays the one source: its loading
// state, its services and its form (a save there reloads it, and this table follows).
class DesktopServicesTable : public QWidget {
    Q_OBJECT
public:
    explicit DesktopServicesTable(blocks::ServicesBlock *section, QWidget *parent = nullptr);

    static bool isWideWidth(int width);
    bool isWide() const { return m_wide; }
    // The group cells shown (header included); 0 in the narrow layout.
    int groupCellCount() const;
    int rowCount() const;

    // "30 %" for a percentage deposit, the amount in the market's currency for a fixed one,
    // "—" without a deposit.
    static QString depositText(const QVariantMap &service);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();
    QWidget *headerRow();
    QWidget *serviceRow(const QVariantMap &service);

    blocks::ServicesBlock *m_section;
    bool m_wide = false;
    QVBoxLayout *m_column;
};

} // namespace brisq::app::profile
