/*
 * Builds the header widgets that the narrow tab and the desktop page both place. tabAvatar and
 * desktopAvatar choose a photo link and a placeholder for FramedAvatar. ratingLine may return
 * null, so callers must check it before adding it to a layout. Colours come from AppThemeColors of
 * the widget being built, and sizes come from the profile tab style.
 */
#include "apps/pro/screens/profile/ProfileHeaderParts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/profile/ProfileTexts.h"
#include "apps/pro/screens/profile/ProfileTabTexts.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/ProfileTabStyles.h"
#include "apps/pro/widgets/common/FramedAvatar.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavAvatar.h"
#include "apps/pro/widgets/duruvav/DuruvavBadge.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace brisq::app::profile {

namespace {

// The profile tab style; its ownerRing and ownerAvatar sizes place the owner's badge photo.
const st::ProfileTabStyle &s = st::profileTab;

// The person icon on the variant surface, for a profile without a photo.
class PersonMark : public QWidget {
public:
    explicit PersonMark(QWidget *parent = nullptr)
        : QWidget(parent)
    {
    }

protected:
    // Fills the whole widget with a surface-variant disc and centres the person icon at half the
    // width. For example, a width of 64 gives a 32-pixel icon offset by 16 on each axis.
    void paintEvent(QPaintEvent *) override
    {
        const auto &c = AppThemeColors::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(c.surfaceVariant);
        p.drawEllipse(QRectF(rect()));
        const double icon = width() * 0.5;
        paintKitIcon(p, KitIcon::Person,
                     QRectF((width() - icon) / 2, (height() - icon) / 2, icon, icon),
                     c.textSecondary);
    }
};

// The owner's small photo with its ring in the surface colour.
class RingedPhoto : public QWidget {
public:
    // The surface-coloured disc painted behind the photo shows as a ring ownerRing pixels wide.
    // For example, diameter 24 with a ring of 2 gives a 20-pixel photo of radius 10, placed at (2,
    // 2). Unlike the other FramedAvatar calls here, no placeholder widget is passed.
    RingedPhoto(const QString &link, int diameter, QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(diameter, diameter);
        const int inner = diameter - 2 * s.ownerRing;
        auto *photo = new FramedAvatar(link, inner / 2, AppThemeColors::of(this).surfaceVariant,
                                       nullptr, this);
        photo->setObjectName(QStringLiteral("ownerPhoto"));
        photo->setGeometry(s.ownerRing, s.ownerRing, inner, inner);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppThemeColors::of(this).surface);
        p.drawEllipse(QRectF(rect()));
    }
};

} // namespace

// The owner badge sits flush with the lower right corner. With diameter 72 and ownerAvatar 28 it
// moves to (44, 44). raise keeps it stacked above the main photo.
QWidget *tabAvatar(const shared::ProfileSummary &summary, int diameter, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setFixedSize(diameter, diameter);
    auto *photo = new FramedAvatar(summary.photoLink, diameter / 2,
                                   AppThemeColors::of(box).surfaceVariant, new PersonMark, box);
    photo->setObjectName(QStringLiteral("profilePhoto"));
    photo->setGeometry(0, 0, diameter, diameter);
    // An owner, or a staff member whose owner has no photo link, gets no badge.
    if (!summary.isOwner() && !summary.ownerPhotoLink.isEmpty()) {
        auto *owner = new RingedPhoto(summary.ownerPhotoLink, s.ownerAvatar, box);
        owner->move(diameter - s.ownerAvatar, diameter - s.ownerAvatar);
        owner->raise();
    }
    return box;
}

QWidget *desktopAvatar(const shared::ProfileSummary &summary, const QString &displayedName,
                       int diameter, QWidget *parent)
{
    // An empty own link falls back to the owner's. When both are empty, the initials avatar is
    // what shows.
    const QString link = summary.photoLink.isEmpty() ? summary.ownerPhotoLink : summary.photoLink;
    auto *initials = new DuruvavAvatar(displayedName, displayedName, diameter);
    auto *photo = new FramedAvatar(link, diameter / 2, AppThemeColors::of(parent).surfaceVariant,
                                   initials, parent);
    photo->setObjectName(QStringLiteral("profilePhoto"));
    photo->setFixedSize(diameter, diameter);
    photo->setAccessibleName(profile::establishmentPhotoLabel());
    return photo;
}

// Whether a line appears depends only on ratingLineText returning an empty string. Otherwise the
// result is a gold 14-pixel star, then the text, with the stretch keeping both at the left.
QWidget *ratingLine(const shared::ProfileSummary &summary, QWidget *parent)
{
    const QString text = ratingLineText(summary.rating, summary.reviewCount);
    if (text.isEmpty())
        return nullptr;
    auto *line = new QWidget(parent);
    line->setObjectName(QStringLiteral("profileRating"));
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto *star = new QLabel(line);
    star->setPixmap(Glyph(KitIcon::StarFilled).toIcon(AppThemeColors::of(line).gold, 14).pixmap(14, 14));
    row->addWidget(star);
    QLabel *label = themedLabel(text, st::font::bodySmall, &AppThemeColors::textSecondary, line);
    label->setObjectName(QStringLiteral("profileRatingText"));
    row->addWidget(label);
    row->addStretch(1);
    return line;
}

// The label comes from common::roleLabel, and the colours are the accent-container pair, passed as
// member pointers.
QWidget *roleBadge(const shared::ProfileSummary &summary, QWidget *parent)
{
    auto *badge = new DuruvavBadge(common::roleLabel(summary.role), &AppThemeColors::onAccentContainer,
                                   &AppThemeColors::accentContainer, true, parent);
    badge->setObjectName(QStringLiteral("profileRole"));
    return badge;
}

} // namespace brisq::app::profile
