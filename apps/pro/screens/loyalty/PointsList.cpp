/*
 * Lists the clients' point balances as painted rows. PointsListModel holds the PointsBalance rows
 * and supplies text for display and accessibility. PointsRowDelegate reads those rows directly and
 * draws the avatar, the name, the balance and, when the balance is above 0, a "use" button.
 * PointsList connects the model and the delegate, turns selection off, and on a left-button
 * release checks the click against the same buttonBox geometry used to paint, then emits
 * useClicked with that row. The buttons-enabled flag is read at paint time and at click time, so
 * toggling it changes both how the buttons look and whether they respond.
 */
#include "apps/pro/screens/loyalty/PointsList.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/loyalty/LoyaltyProgrammeTexts.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/LoyaltyEditorStyles.h"
#include "apps/pro/widgets/duruvav/DuruvavAvatar.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace brisq::app::loyalty {

namespace {

// One style reference shared by sizing, painting and hit-testing, so all three agree on the
// geometry.
const st::LoyaltyEditorStyle &s = st::loyaltyEditor;

QString shownName(const QString &name)
{
    return name.isEmpty() ? common::clientLabel() : name;
}

QString useLabel()
{
    return loyalty::useRewardLabel();
}

int rowHeight()
{
    // The avatar height plus padding above and below; for example, padding 12 and avatar 40 give
    // 64.
    return s.rowPadding * 2 + s.avatar;
}

// The button's box at the right of a row's rectangle.
QRect buttonBox(const QRect &row)
{
    // Width is the label's advance plus the icon, the gap and padding on both sides. The box is
    // right-aligned (QRect::right is left+width-1, hence the +1) and centred vertically; for a row
    // whose right edge is 399 and a width of 100, the box spans 300 to 399.
    const QFontMetrics metrics(s.useButton.font());
    const int width = metrics.horizontalAdvance(useLabel()) + s.useIcon + s.useButtonGap +
                      s.useButtonPadding * 2;
    return QRect(row.right() - width + 1, row.center().y() - s.useButtonHeight / 2, width,
                 s.useButtonHeight);
}

class PointsRowDelegate : public QStyledItemDelegate {
public:
    PointsRowDelegate(PointsList *list)
        : QStyledItemDelegate(list)
        , m_list(list)
    {
    }

    // Every row gets the same size, which matches setUniformItemSizes in the view.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {s.maxContentWidth, rowHeight()};
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // Reads the model's rows by index rather than through data(), because the delegate needs
        // the client id and the balance.
        const shared::PointsBalance &row = m_list->pointsModel()->rows().at(index.row());
        const auto &c = AppThemeColors::of(m_list);
        const QRect box = option.rect;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        // A one-pixel divider drawn along the row's bottom edge.
        p->fillRect(QRect(box.left(), box.bottom(), box.width(), 1), c.divider);
        const QRectF avatar(box.left(), box.top() + s.rowPadding, s.avatar, s.avatar);
        DuruvavAvatar::paintAvatar(*p, avatar, row.clientId, shownName(row.name));
        QRect texts(box.left() + s.avatar + s.avatarGap, box.top() + s.rowPadding,
                    box.width() - s.avatar - s.avatarGap, s.avatar);
        // The text area stops one avatarGap short of the button, so the elided name never runs
        // under it.
        if (row.balance > 0)
            texts.setRight(buttonBox(box).left() - s.avatarGap);
        const QFontMetrics nameMetrics(s.clientName.font());
        const QFontMetrics balanceMetrics(s.balance.font());
        // Centres the two text lines as a block within the avatar's height; for avatar 40, name 18
        // and balance 16, the block starts 3 pixels down.
        const int top = texts.top() + (texts.height() - nameMetrics.height() -
                                       balanceMetrics.height()) / 2;
        p->setFont(s.clientName.font());
        p->setPen(c.textPrimary);
        p->drawText(QRect(texts.left(), top, texts.width(), nameMetrics.height()),
                    Qt::AlignLeft | Qt::AlignVCenter,
                    nameMetrics.elidedText(shownName(row.name), Qt::ElideRight, texts.width()));
        p->setFont(s.balance.font());
        p->setPen(c.textSecondary);
        p->drawText(QRect(texts.left(), top + nameMetrics.height(), texts.width(),
                          balanceMetrics.height()),
                    Qt::AlignLeft | Qt::AlignVCenter,
                    QString::number(row.balance) + pointsSuffix());
        if (row.balance > 0)
            paintButton(*p, buttonBox(box), c);
        p->restore();
    }

private:
    void paintButton(QPainter &p, const QRect &button, const AppThemeColors &c) const
    {
        const bool enabled = m_list->buttonsEnabled();
        const QColor ink = enabled ? c.accent : c.textDisabled;
        // Disabled buttons switch both the outline and the ink to muted colours.
        p.setPen(QPen(enabled ? c.border : c.divider, 1));
        p.setBrush(Qt::NoBrush);
        // The half-pixel inset puts the one-pixel pen on pixel centres, which keeps the outline
        // sharp.
        p.drawRoundedRect(QRectF(button).adjusted(0.5, 0.5, -0.5, -0.5), s.useButtonRadius,
                          s.useButtonRadius);
        const QRect inner = button.adjusted(s.useButtonPadding, 0, -s.useButtonPadding, 0);
        const QRectF icon(inner.left(), inner.center().y() - s.useIcon / 2.0, s.useIcon, s.useIcon);
        paintKitIcon(p, KitIcon::Gift, icon, ink);
        p.setFont(s.useButton.font());
        p.setPen(ink);
        p.drawText(inner.adjusted(s.useIcon + s.useButtonGap, 0, 0, 0),
                   Qt::AlignLeft | Qt::AlignVCenter, useLabel());
    }

    PointsList *m_list;
};

} // namespace

void PointsListModel::setRows(QList<shared::PointsBalance> rows)
{
    // A full reset, so the view discards every cached row and size.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int PointsListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invalid root index has children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PointsListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const shared::PointsBalance &row = m_rows.at(index.row());
    // Display and accessibility share one text, "name, balance" plus the points suffix; every
    // other role gets an empty value.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return shownName(row.name) + QStringLiteral(", ") + QString::number(row.balance) +
               pointsSuffix();
    return {};
}

PointsList::PointsList(QWidget *parent)
    : QListView(parent)
    , m_model(new PointsListModel(this))
{
    setObjectName(QStringLiteral("loyaltyPointsList"));
    setModel(m_model);
    setItemDelegate(new PointsRowDelegate(this));
    setUniformItemSizes(true);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The viewport and the list are both made transparent so the screen's own background shows
    // behind the rows.
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
}

void PointsList::setButtonsEnabled(bool enabled)
{
    m_buttonsEnabled = enabled;
    // Repaints the rows, since the delegate reads the flag only while painting.
    viewport()->update();
}

QRect PointsList::useButtonRect(int row) const
{
    // Out-of-range rows and rows with no positive balance get an empty rect, the same rule paint
    // uses to decide whether a button is drawn.
    if (row < 0 || row >= m_model->rows().size() || m_model->rows().at(row).balance <= 0)
        return {};
    return buttonBox(visualRect(m_model->index(row)));
}

void PointsList::mouseReleaseEvent(QMouseEvent *event)
{
    // The base handling runs first; only then is a left click checked against the button box, and
    // only while the buttons are enabled.
    QListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !m_buttonsEnabled)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid())
        return;
    if (useButtonRect(index.row()).contains(event->position().toPoint()))
        Q_EMIT useClicked(m_model->rows().at(index.row()));
}

} // namespace brisq::app::loyalty
