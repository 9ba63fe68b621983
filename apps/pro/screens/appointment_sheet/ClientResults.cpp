/*
 * Shows found clients as a column of tappable rows inside one bordered box. ClientResults throws
 * away and rebuilds all its rows on each setClients call, and turns each row's click into a picked
 * signal carrying that row's client. ClientResultRow is a KitButton whose own painting is limited
 * to the hover or press fill and the trailing chevron. The avatar and the name are child widgets
 * in its horizontal layout.
 */
#include "apps/pro/screens/appointment_sheet/ClientResults.h"

#include "apps/pro/screens/appointment_sheet/SheetParts.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/common/LayoutClearing.h"
#include "apps/pro/widgets/duruvav/DuruvavAvatar.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace brisq::app::appointment_sheet {

namespace {
const auto &look = st::appointmentSheet;
} // namespace

ClientResultRow::ClientResultRow(shared::FoundClient client, QWidget *parent)
    : KitButton(parent)
    , m_client(std::move(client))
{
    setObjectName(QStringLiteral("clientResult"));
    setText(m_client.name);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(look.resultPadding);
    row->setSpacing(look.resultGap);
    // The first letter only: the mark repeats the name's start, as on the client's side.
    row->addWidget(new DuruvavAvatar(m_client.id, m_client.name.left(1), look.resultAvatar, this));
    auto *name = new QLabel(m_client.name, this);
    name->setFont(look.resultName.font());
    // Clicks on the label fall through to the row button, so tapping the name still picks the
    // client.
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(name, 1);
    // Empty room for the chevron that paintEvent draws, so a long name stops before it.
    row->addSpacing(look.resultIcon);
}

void ClientResultRow::paintEvent(QPaintEvent *)
{
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    if (isHovered() || isDown())
        p.fillRect(rect(), c.surfaceVariant);
    const int size = look.resultIcon;
    // Right-aligned inside the right padding and centred vertically: a 40 px row with a 16 px icon
    // puts the icon's top at 12.
    const QRectF icon(width() - look.resultPadding.right() - size, (height() - size) / 2.0, size,
                      size);
    paintKitIcon(p, KitIcon::ChevronRight, icon, c.textSecondary);
}

ClientResults::ClientResults(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("clientResults"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
}

void ClientResults::setClients(const QList<shared::FoundClient> &clients)
{
    // Emptied first, so rows() only ever lists the rows built by this call.
    m_rows.clear();
    auto *column = static_cast<QVBoxLayout *>(layout());
    clearLayout(column); // the row that was tapped is still in its click
    for (const shared::FoundClient &client : clients) {
        // A divider precedes every row but the first: three clients give row, divider, row,
        // divider, row.
        if (!m_rows.isEmpty())
            column->addWidget(horizontalDivider(this));
        auto *row = new ClientResultRow(client, this);
        // The client is captured by value, so the signal still carries it after the list passed in
        // is gone.
        connect(row, &QAbstractButton::clicked, this, [this, client] { Q_EMIT picked(client); });
        column->addWidget(row);
        m_rows.append(row);
    }
}

void ClientResults::paintEvent(QPaintEvent *)
{
    paintBox(this, AppThemeColors::of(this).surface, AppThemeColors::of(this).border);
}

} // namespace brisq::app::appointment_sheet
