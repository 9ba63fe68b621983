/*
 * Paints the client directory's list. ClientListModel holds the entries together with the instant
 * they are read at. ClientList is a list view with uniform rows and no item selection. A private
 * delegate paints each row straight from the model, in the phone or desktop layout chosen by the
 * view's shape. desktopColumns cuts the desktop columns; the rows and ClientTableHeader call it
 * with the same padded width and the same last-column choice, so labels sit over their cells. A
 * click comes out as clientClicked with the client's id.
 */
#include "apps/pro/screens/clients/ClientDirectoryList.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/clients/ClientDirectoryTexts.h"
#include "apps/pro/theme/ClientDirectoryStyles.h"
#include "apps/pro/widgets/duruvav/DuruvavAvatar.h"
#include "apps/pro/widgets/duruvav/DuruvavBadge.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>
#include <QStyledItemDelegate>

namespace brisq::app::clients {

using shared::ClientSegment;
using shared::DirectoryClient;

namespace {

const st::ClientDirectoryStyle &s = st::clientDirectory;

// The desktop row's columns, left to right; `last` is empty when the column is not shown.
struct Columns {
    QRect client, segment, visits, spent, last;
};

Columns desktopColumns(const QRect &row, bool showsLast)
{
    // Columns are cut from the right edge: last (when shown), spent, visits, then segment, each
    // followed leftward by the row gap. The client column takes what is left from the left edge,
    // clamped at 0. Example: row x 0 to 999, widths 120/100/80/140, gap 16, last shown: last
    // 880–999, spent 764–863, visits 668–747, segment 512–651, client 0–495.
    Columns c;
    // QRect::right() is inclusive, so the cut starts one past the last pixel.
    int right = row.right() + 1;
    auto takeRight = [&right, &row](int width) {
        const QRect r(right - width, row.top(), width, row.height());
        right -= width + s.rowGap;
        return r;
    };
    if (showsLast)
        c.last = takeRight(s.lastColumn);
    c.spent = takeRight(s.spentColumn);
    c.visits = takeRight(s.visitsColumn);
    c.segment = takeRight(s.segmentColumn);
    c.client = QRect(row.left(), row.top(), std::max(0, right - row.left()), row.height());
    return c;
}

// The segment badge, then the birthday badge when due, from the point on; wraps into a
// second line when `wrapWidth` is reached (0: no wrapping). Returns where the last badge ends.
int paintBadges(QPainter &p, QPoint at, const DirectoryClient &client, const QDateTime &now,
                int wrapWidth = 0)
{
    const auto &c = AppThemeColors::of();
    const ClientSegment segment = client.segment(now);
    const SegmentColors colors = segmentColors(segment);
    const QString label = segmentLabel(segment);
    DuruvavBadge::paintTextBadge(p, at, label, colors.text.resolve(c), colors.background.resolve(c),
                                 true);
    const QSize first = DuruvavBadge::textBadgeSize(label, true);
    int end = at.x() + first.width();
    // Without a birthday badge, the segment badge's right end is returned.
    if (!client.hasBirthdaySoon(now))
        return end;
    const QString birthday = birthdayBadgeText(*client.birthday);
    const QSize size = DuruvavBadge::textBadgeSize(birthday, true);
    QPoint next(end + s.badgeGap, at.y());
    // The birthday badge wraps when its right end would pass at.x() + wrapWidth. Example: at.x
    // 500, wrapWidth 140, first badge 90 wide, gap 6, birthday badge 60 wide. It would start at
    // 596 and end at 656, past 640, so it moves to x 500, one badge height plus 4 lower.
    if (wrapWidth > 0 && next.x() + size.width() > at.x() + wrapWidth)
        next = QPoint(at.x(), at.y() + first.height() + 4);
    DuruvavBadge::paintTextBadge(p, next, birthday, c.gold, c.goldContainer, true);
    // After a wrap, the end is measured on the second line.
    return next.x() + size.width();
}

// Rows are painted straight from the model, each client looked up by row, rather than through
// data(). At each paint it reads the list's shape, selected id and last-column choice.
class ClientRowDelegate : public QStyledItemDelegate {
public:
    ClientRowDelegate(ClientList *list)
        : QStyledItemDelegate(list)
        , m_list(list)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // Every row gets the same height, taken from the list's shape, which matches the view's
        // uniform item sizes.
        return {0, m_list->shape() == RowShape::Phone ? s.phoneRowHeight : s.desktopRowHeight};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const ClientListModel *model = m_list->clientModel();
        // The view asks only for rows below rowCount, so index.row() is within clients().
        const DirectoryClient &client = model->clients().at(index.row());
        // save and restore keep one row's font and pen changes out of the next row's paint.
        painter->save();
        if (m_list->shape() == RowShape::Phone)
            paintPhone(*painter, option.rect, client, model->now());
        else
            paintDesktop(*painter, option.rect, client, model->now());
        painter->restore();
    }

private:
    static void divider(QPainter &p, const QRect &row)
    {
        // The divider is the row's bottom pixel line.
        p.fillRect(QRect(row.left(), row.bottom(), row.width(), 1), AppThemeColors::of().divider);
    }

    static void paintPhone(QPainter &p, const QRect &row, const DirectoryClient &client,
                           const QDateTime &now)
    {
        const auto &c = AppThemeColors::of();
        const QRectF avatar(row.left(), row.center().y() - s.phoneAvatar / 2.0, s.phoneAvatar,
                            s.phoneAvatar);
        DuruvavAvatar::paintAvatar(p, avatar, client.id, displayName(client.name));
        const QString amount = AppLocalizationsX::formatAmount(client.spent);
        const QFont amountFont = s.amount.font();
        // The amount is measured first: it is drawn right-aligned in exactly its own width, and
        // the text area to its left ends one row gap before it.
        const int amountWidth = QFontMetrics(amountFont).horizontalAdvance(amount);
        p.setFont(amountFont);
        p.setPen(c.textPrimary);
        p.drawText(QRect(row.right() - amountWidth, row.top(), amountWidth, row.height()),
                   Qt::AlignVCenter | Qt::AlignRight, amount);

        const int left = row.left() + s.phoneAvatar + s.rowGap;
        const int textRight = row.right() - amountWidth - s.rowGap;
        const int mid = row.center().y();
        const QFont nameFont = s.name.font();
        const QFontMetrics nameMetrics(nameFont);
        const QSize badge = DuruvavBadge::textBadgeSize(segmentLabel(client.segment(now)), true);
        // The name's room leaves space for the segment badge and its gap, clamped at 0. Example:
        // 200 pixels of text area, a 60-wide badge and a gap of 6 leave 134 pixels for the elided
        // name.
        const int nameRoom = std::max(0, textRight - left - badge.width() - s.badgeGap);
        const QString name =
            nameMetrics.elidedText(displayName(client.name), Qt::ElideRight, nameRoom);
        p.setFont(nameFont);
        // The name line sits just above the row's middle, and the visit line starts 3 pixels below
        // it.
        p.drawText(QRect(left, mid - nameMetrics.height() - 1, nameRoom, nameMetrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, name);
        // Badges start after the drawn, possibly elided name, so a short name is followed closely
        // rather than at the end of its room.
        const int nameEnd = left + nameMetrics.horizontalAdvance(name) + s.badgeGap;
        // The top is chosen so the badge is centred on the name line.
        paintBadges(p, QPoint(nameEnd, mid - nameMetrics.height() / 2 - badge.height() / 2 - 1),
                    client, now);

        const QFont lineFont = s.line.font();
        const QFontMetrics lineMetrics(lineFont);
        // Visit count and last visit are joined by a middle dot and elided together as one line.
        const QString line = visitCountText(client.visitCount) + QStringLiteral(" · ") +
                             lastVisitText(client.daysSinceLast(now));
        p.setFont(lineFont);
        p.setPen(c.textSecondary);
        p.drawText(QRect(left, mid + 3, std::max(0, textRight - left), lineMetrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   lineMetrics.elidedText(line, Qt::ElideRight, std::max(0, textRight - left)));
        divider(p, row);
    }

    void paintDesktop(QPainter &p, const QRect &row, const DirectoryClient &client,
                      const QDateTime &now) const
    {
        const auto &c = AppThemeColors::of();
        // The selected client's row gets the accent wash before anything else is drawn over it.
        if (client.id == m_list->selectedId())
            p.fillRect(row, c.accentWash);
        // The same padding and showsLastColumn as ClientTableHeader, so each cell sits under its
        // label.
        const Columns col = desktopColumns(row.adjusted(s.tablePadding.left(), 0,
                                                        -s.tablePadding.right(), 0),
                                           m_list->showsLastColumn());
        const QRectF avatar(col.client.left(), row.center().y() - s.desktopAvatar / 2.0,
                            s.desktopAvatar, s.desktopAvatar);
        DuruvavAvatar::paintAvatar(p, avatar, client.id, displayName(client.name));
        const QFont nameFont = s.name.font();
        // The name starts after the avatar and a row gap, and is elided to what remains of the
        // client column.
        const QRect nameRect = col.client.adjusted(s.desktopAvatar + s.rowGap, 0, 0, 0);
        p.setFont(nameFont);
        p.setPen(c.textPrimary);
        p.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(nameFont).elidedText(displayName(client.name), Qt::ElideRight,
                                                     nameRect.width()));

        const QSize badge = DuruvavBadge::textBadgeSize(segmentLabel(client.segment(now)), true);
        const bool twoLines = client.hasBirthdaySoon(now);
        // With a birthday badge the pair may take two lines, so the block starts one badge height
        // plus 2 above the middle; with one badge, half a height centres it. Example with badges
        // 20 high: the top is mid−22 or mid−10.
        const int badgesTop = row.center().y() - (twoLines ? badge.height() + 2 : badge.height() / 2);
        // Wrapping at the segment column's width keeps a second badge out of the visits column.
        paintBadges(p, QPoint(col.segment.left(), badgesTop), client, now, col.segment.width());

        const QFont amountFont = s.amount.font();
        p.setFont(s.line.font());
        p.setPen(c.textPrimary);
        p.drawText(col.visits, Qt::AlignRight | Qt::AlignVCenter, QString::number(client.visitCount));
        p.setFont(amountFont);
        p.drawText(col.spent, Qt::AlignRight | Qt::AlignVCenter,
                   AppLocalizationsX::formatAmount(client.spent));
        if (!col.last.isEmpty()) {
            const std::optional<int> days = client.daysSinceLast(now);
            p.setFont(s.line.font());
            // The last visit turns to the danger colour only when it is past atRiskAfterDays. A
            // client with no last visit (nullopt) stays secondary.
            p.setPen(days && *days > DirectoryClient::atRiskAfterDays ? c.danger : c.textSecondary);
            p.drawText(col.last, Qt::AlignRight | Qt::AlignVCenter,
                       QFontMetrics(s.line.font()).elidedText(lastVisitText(days), Qt::ElideRight,
                                                              col.last.width()));
        }
        divider(p, row);
    }

    ClientList *m_list;
};

} // namespace

SegmentColors segmentColors(ClientSegment segment)
{
    // AtRisk, and any value the switch does not list, falls through to the warning pair.
    switch (segment) {
    case ClientSegment::Loyal:
        return {&AppThemeColors::success, &AppThemeColors::successContainer};
    case ClientSegment::Newcomer:
        return {&AppThemeColors::info, &AppThemeColors::infoContainer};
    case ClientSegment::AtRisk:
        break;
    }
    return {&AppThemeColors::warning, &AppThemeColors::warningContainer};
}

void ClientListModel::setClients(QList<DirectoryClient> clients, QDateTime now)
{
    // A full reset: attached views drop their rows and ask again, so the clients and `now` are
    // replaced together between begin and end.
    beginResetModel();
    m_clients = std::move(clients);
    m_now = std::move(now);
    endResetModel();
}

int ClientListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invisible root has children.
    return parent.isValid() ? 0 : int(m_clients.size());
}

QVariant ClientListModel::data(const QModelIndex &index, int role) const
{
    // A row past the end yields an empty QVariant.
    if (!index.isValid() || index.row() >= m_clients.size())
        return {};
    const DirectoryClient &client = m_clients.at(index.row());
    // Display and accessible text both give the shown name; UserRole gives the id that the click
    // handler reads.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return displayName(client.name);
    if (role == Qt::UserRole)
        return client.id;
    return {};
}

ClientList::ClientList(RowShape shape, ClientListModel *model, QWidget *parent)
    : QListView(parent)
    , m_shape(shape)
    , m_model(model)
{
    // Each shape gets its own object name, so the two lists can be told apart.
    setObjectName(shape == RowShape::Phone ? QStringLiteral("clientListPhone")
                                           : QStringLiteral("clientListDesktop"));
    setModel(model);
    setItemDelegate(new ClientRowDelegate(this));
    // Uniform sizes let the view use one sizeHint for all rows, which the delegate provides.
    setUniformItemSizes(true);
    setFrameShape(QFrame::NoFrame);
    // There is no item selection; the only highlight is the delegate's own wash, driven by
    // setSelectedId.
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    // A click turns into the client's id via UserRole; an index with no id gives an empty string.
    connect(this, &QListView::clicked, this, [this](const QModelIndex &index) {
        Q_EMIT clientClicked(index.data(Qt::UserRole).toString());
    });
}

void ClientList::setSelectedId(const QString &id)
{
    m_selectedId = id;
    // Only a repaint is needed, because rows read m_selectedId when they paint.
    viewport()->update();
}

bool ClientList::showsLastColumn() const
{
    // The threshold is on the viewport's width. The delegate and the header read it at each paint,
    // so the column appears and disappears as the list is resized.
    return viewport()->width() >= s.lastColumnFrom;
}

void ClientList::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    // Crossing the threshold changes every row's columns, so the whole viewport is repainted after
    // the base handling.
    viewport()->update();
}

ClientTableHeader::ClientTableHeader(ClientList *list, QWidget *parent)
    : QWidget(parent)
    , m_list(list)
{
    setObjectName(QStringLiteral("clientTableHeader"));
}

QSize ClientTableHeader::sizeHint() const
{
    // The height is fixed by the style; width 0 leaves the width to the layout.
    return {0, s.headerHeight};
}

void ClientTableHeader::paintEvent(QPaintEvent *)
{
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    // The header uses the list viewport's width, not its own, so anything that narrows the
    // viewport narrows the header's columns alike.
    const QRect row(0, 0, m_list->viewport()->width(), height());
    const Columns col =
        desktopColumns(row.adjusted(s.tablePadding.left(), 0, -s.tablePadding.right(), 0),
                       m_list->showsLastColumn());
    // Labels are read by position 0 to 4 in column order. At least four are needed, and a fifth
    // when the last column is shown.
    const QStringList labels = tableColumns();
    p.setFont(s.columnLabel.font());
    p.setPen(c.textSecondary);
    p.drawText(col.client, Qt::AlignLeft | Qt::AlignVCenter, kit::labelText(labels.at(0)));
    p.drawText(col.segment, Qt::AlignLeft | Qt::AlignVCenter, kit::labelText(labels.at(1)));
    p.drawText(col.visits, Qt::AlignRight | Qt::AlignVCenter, kit::labelText(labels.at(2)));
    p.drawText(col.spent, Qt::AlignRight | Qt::AlignVCenter, kit::labelText(labels.at(3)));
    if (!col.last.isEmpty())
        p.drawText(col.last, Qt::AlignRight | Qt::AlignVCenter, kit::labelText(labels.at(4)));
    // A one-pixel divider on the header's bottom line.
    p.fillRect(QRect(0, height() - 1, width(), 1), c.divider);
}

} // namespace brisq::app::clients
