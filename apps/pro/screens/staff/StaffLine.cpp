/*
 * Builds one row of the staff list from a member's column map and paints its rounded card. The
 * constructor reads the map once and lays out the avatar box, the name and role badge, an optional
 * one-line bio, and the two stacked icon buttons. It forwards the buttons' clicks as editRequested
 * and archiveRequested rather than acting on them itself. The accessors all read the same m_member
 * map, so later reads see exactly the row the line was built from, and empty names fall back to
 * localized labels.
 */
#include "apps/pro/screens/staff/StaffLine.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/staff/StaffTexts.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/common/FramedAvatar.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavAvatar.h"
#include "apps/pro/widgets/duruvav/DuruvavBadge.h"
#include "apps/pro/widgets/duruvav/DuruvavIconButton.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/staff/StaffRules.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace brisq::app::staff {

namespace pros = shared::tables::professionals;

namespace {

// A secondary text on one line, cut with an ellipsis to the width it is given.
class OneLineText : public QWidget {
public:
    OneLineText(QString text, QWidget *parent)
        : QWidget(parent)
        , m_text(std::move(text))
    {
        setFont(st::font::bodySmall.font());
        // The ignored horizontal policy lets the layout give this text less than its natural
        // width; paintEvent then cuts it, so a long bio never widens the row.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // Exactly one line of the small body font high, so the bio adds one fixed line under the
        // name.
        setFixedHeight(fontMetrics().height());
        // The tooltip carries the whole text, since the painted one may be cut.
        setToolTip(m_text);
    }
    QSize sizeHint() const override
    {
        // The preferred width is the uncut text; the layout may still hand out less.
        return {fontMetrics().horizontalAdvance(m_text), fontMetrics().height()};
    }
    // A zero minimum width means the text never forces the row wider than its container.
    QSize minimumSizeHint() const override { return {0, fontMetrics().height()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(AppThemeColors::of(this).textSecondary);
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(m_text, Qt::ElideRight, width()));
    }

private:
    QString m_text;
};

QString fullNameOf(const QVariantMap &member)
{
    // Read with a literal key, not a column constant; a missing key yields an empty string, which
    // displayName and archiveName replace.
    return member.value(QStringLiteral("fullName")).toString();
}

QString roleBadgeText(const QVariantMap &member)
{
    // Only the collaborator role gets its own badge; any other value, a missing role included,
    // shows the employee label.
    if (member.value(pros::col::role).toString() == pros::role::collaborator)
        return staff::collaboratorBadge();
    return common::employeeLabel();
}

} // namespace

StaffLine::StaffLine(QVariantMap member, QWidget *parent)
    : QWidget(parent)
    , m_member(std::move(member))
    , m_edit(new DuruvavIconButton(KitIcon::Edit, common::editLabel(), this))
    , m_archive(new DuruvavIconButton(KitIcon::Trash, common::deleteLabel(), this))
{
    // m_member is declared before the buttons, so it is already set here and memberId() can name
    // the line after the member, letting each line be found by id.
    setObjectName(QStringLiteral("staffLine_%1").arg(memberId()));
    const st::StaffStyle &style = st::staff;
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(style.linePadding);
    row->setSpacing(style.textGap);

    auto *avatarBox = new QWidget(this);
    // A square box whose side is the avatar's diameter; the inactive badge may widen it below.
    avatarBox->setFixedSize(2 * style.avatarRadius, 2 * style.avatarRadius);
    const QString name = fullNameOf(m_member);
    // The initials avatar is seeded with the member id and the name and handed to FramedAvatar
    // along with the photo URL built from the same map.
    auto *initials = new DuruvavAvatar(memberId(), name, 2 * style.avatarRadius);
    auto *avatar = new FramedAvatar(shared::staffPhotoUrl(m_member), style.avatarRadius,
                                    AppThemeColors::of(this).surfaceVariant, initials, avatarBox);
    avatar->setObjectName(QStringLiteral("staffAvatar"));
    // Only an explicit false is inactive: a row without the column is active.
    const QVariant active = m_member.value(pros::col::active);
    if (!active.isNull() && !active.toBool()) {
        m_inactive = new DuruvavBadge(staff::inactiveBadge(), &AppThemeColors::onInk,
                                      &AppThemeColors::ink, true, avatarBox);
        m_inactive->setObjectName(QStringLiteral("staffInactiveBadge"));
        // adjustSize gives the badge its natural size before its width is compared with the box's:
        // a 48 px box with a 60 px badge becomes 60 px wide.
        m_inactive->adjustSize();
        m_inactive->move(0, 0);
        // The badge sits on the avatar's corner and may be wider than the avatar.
        avatarBox->setFixedWidth(std::max(avatarBox->width(), m_inactive->width()));
        // Keeps the badge stacked above the framed avatar, its sibling in the same box.
        m_inactive->raise();
    }
    row->addWidget(avatarBox, 0, Qt::AlignVCenter);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto *nameRow = new QHBoxLayout;
    nameRow->setSpacing(style.textGap);
    // displayName rather than the raw name, so an empty full name still shows a label.
    QLabel *nameLabel = themedLabel(displayName(), st::font::cardTitle, &AppThemeColors::ink, this);
    nameLabel->setObjectName(QStringLiteral("staffName"));
    nameRow->addWidget(nameLabel);
    auto *badge = new DuruvavBadge(roleBadgeText(m_member), &AppThemeColors::onAccentContainer,
                                   &AppThemeColors::accentContainer, true, this);
    badge->setObjectName(QStringLiteral("staffRoleBadge"));
    nameRow->addWidget(badge);
    // The stretch keeps the name and its badge packed to the left.
    nameRow->addStretch(1);
    texts->addLayout(nameRow);
    const QString bio = m_member.value(QStringLiteral("personalBio")).toString();
    // No bio widget at all when the bio is empty, so the line takes no blank height.
    if (!bio.isEmpty()) {
        // simplified folds newlines and runs of spaces into single spaces, so a multi-line bio
        // reads as one line.
        auto *bioLine = new OneLineText(bio.simplified(), this);
        bioLine->setObjectName(QStringLiteral("staffBio"));
        texts->addWidget(bioLine);
    }
    // The text column takes all spare width; the avatar and the buttons keep their own sizes.
    row->addLayout(texts, 1);

    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(0);
    m_edit->setObjectName(QStringLiteral("staffEdit"));
    m_archive->setObjectName(QStringLiteral("staffArchive"));
    buttons->addWidget(m_edit);
    buttons->addWidget(m_archive);
    row->addLayout(buttons);
    // The line only signals; the screen that owns it decides what edit and archive do.
    connect(m_edit, &QAbstractButton::clicked, this, &StaffLine::editRequested);
    connect(m_archive, &QAbstractButton::clicked, this, &StaffLine::archiveRequested);
}

QString StaffLine::memberId() const
{
    return m_member.value(pros::col::id).toString();
}

QString StaffLine::displayName() const
{
    const QString name = fullNameOf(m_member);
    // For display the fallback is the employee label.
    return name.isEmpty() ? common::employeeLabel() : name;
}

QString StaffLine::archiveName() const
{
    const QString name = fullNameOf(m_member);
    // The archive wording uses a different fallback that reads as a phrase inside a sentence.
    return name.isEmpty() ? staff::thisEmployeeText() : name;
}

bool StaffLine::showsInactiveBadge() const
{
    // True only when the constructor built the badge, that is when the active column held an
    // explicit false.
    return m_inactive != nullptr;
}

void StaffLine::paintEvent(QPaintEvent *)
{
    const AppThemeColors &colors = AppThemeColors::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(colors.surface);
    // The rectangle is pulled in by half a pixel so the 1 px antialiased border falls on pixel
    // centres and is not clipped at the widget's edges.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), st::staff.lineRadius,
                            st::staff.lineRadius);
}

} // namespace brisq::app::staff
