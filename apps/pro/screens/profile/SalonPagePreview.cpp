/*
 * Paints a fixed-size miniature of a salon's public page from a Content snapshot. contentOf turns
 * a ProfileForm and an optional service list into Content, filling placeholders and picking the
 * featured service. setContent stores that snapshot, starts a cover download when the link changes
 * and repaints. The cover arrives asynchronously through fetchCover, and a generation counter lets
 * only the latest request land. paintEvent lays everything out top to bottom with a running y
 * offset, with the booking bar pinned to the page bottom.
 */
#include "apps/pro/screens/profile/SalonPagePreview.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/profile/ProfileTexts.h"
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/theme/ProfileStyles.h"
#include "apps/pro/widgets/common/FramedAvatar.h"
#include "apps/pro/widgets/common/NetworkImage.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"
#include "shared_lib/constants/CatalogueTables.h"
#include "shared_lib/profile/BrandChoice.h"
#include "shared_lib/theme/ImageFocus.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace brisq::app::profile {

namespace {

using shared::ProfileText;

// Trims the form text and substitutes the placeholder when nothing is left, so "   " shows the
// placeholder.
QString trimmedOr(const shared::ProfileForm &form, ProfileText text, const QString &placeholder)
{
    const QString value = form.text(text).trimmed();
    return value.isEmpty() ? placeholder : value;
}

QColor alpha(QColor colour, double opacity)
{
    colour.setAlphaF(opacity);
    return colour;
}

// The QPointer lets the callback be skipped when the preview was destroyed during the download.
QCoro::Task<void> fetchCover(QPointer<SalonPagePreview> preview, QString link,
                             std::function<void(QImage)> done)
{
    const QImage image = co_await loadNetworkImage(link);
    if (preview)
        done(image);
}

} // namespace

SalonPagePreview::Content SalonPagePreview::contentOf(const shared::ProfileForm &form,
                                                      const std::optional<QVariantList> &services,
                                                      bool night)
{
    Content content;
    content.night = night;
    content.name = trimmedOr(form, ProfileText::BusinessName, profile::myOrganisationPlaceholder());
    // The tagline gets no placeholder; when it is empty, paintEvent skips its line.
    content.tagline = form.text(ProfileText::Tagline).trimmed();
    content.address = trimmedOr(form, ProfileText::FullAddress, profile::addressPlaceholder());
    content.description =
        trimmedOr(form, ProfileText::Description, profile::presentationPlaceholder());
    content.firstService = profile::sampleServiceName();
    // When there is no featured id, no service list or no matching id, the sample name stays and
    // featured stays false.
    if (form.featuredServiceId && services) {
        namespace svc = shared::tables::services;
        // The loop does not stop at a match, so if several rows share the id the last one wins.
        for (const QVariant &service : *services) {
            const QVariantMap map = service.toMap();
            if (map.value(svc::col::id).toString() == *form.featuredServiceId) {
                content.firstService = map.value(svc::col::name).toString();
                content.featured = true;
            }
        }
    }
    content.accent = shared::previewAccent(form, night);
    content.ambiance = shared::previewAmbiance(form, night);
    // loadCover strips this link with ImageFocus before fetching, and paintEvent reads the crop
    // alignment from it.
    content.coverLink = form.firstGalleryImage;
    return content;
}

SalonPagePreview::SalonPagePreview(bool night, QWidget *parent)
    : QWidget(parent)
{
    m_content.night = night;
    setObjectName(night ? QStringLiteral("salonPreviewNight") : QStringLiteral("salonPreviewDay"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize SalonPagePreview::sizeHint() const
{
    return st::salonPreview.size;
}

void SalonPagePreview::setContent(const Content &content)
{
    m_content = content;
    // Comparing with the last requested link avoids a refetch when only the texts change.
    if (content.coverLink != m_coverLink)
        loadCover(content.coverLink);
    update();
}

void SalonPagePreview::loadCover(const QString &link)
{
    m_coverLink = link;
    // The old picture is cleared at once, so the gradient shows until the new one arrives.
    m_cover = QImage();
    // Bumping the generation before the early return also invalidates a pending fetch when the new
    // link is empty.
    const quint64 generation = ++m_generation;
    if (shared::ImageFocus::strip(link).isEmpty())
        return;
    [[maybe_unused]] QCoro::Task<void> fetching =
        fetchCover(this, shared::ImageFocus::strip(link), [this, generation](QImage image) {
            // A reply from an older request is dropped; for example, generation 3 arriving after 4
            // was started.
            if (generation != m_generation)
                return;
            m_cover = std::move(image);
            update();
        });
}

void SalonPagePreview::paintEvent(QPaintEvent *)
{
    const st::SalonPreviewStyle &s = st::salonPreview;
    const Content &c = m_content;
    const shared::BrandAmbiance &a = c.ambiance;
    const QColor onAccent = shared::onBrandColor(c.accent);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The page is inset by one pixel so the border drawn at the end, with clipping off, fits
    // inside the widget.
    const QRectF page = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath clip;
    clip.addRoundedRect(page, s.radius, s.radius);
    // Clipping to the rounded page keeps the cover and booking bar inside the corners.
    p.setClipPath(clip);
    p.fillRect(page, a.background);

    // Cover.
    const QRectF cover(page.left(), page.top(), page.width(), s.coverHeight);
    if (!m_cover.isNull()) {
        // coverSource picks the part of the image that fills the cover box, aligned by the focus
        // read from the link.
        p.drawImage(cover, m_cover,
                    FramedAvatar::coverSource(m_cover.size(), cover.size(),
                                              shared::ImageFocus::alignmentOf(c.coverLink)));
    } else {
        // Without a picture, the cover is a diagonal fade from the accent to the accent at 65%
        // opacity, with a star centred in it.
        QLinearGradient gradient(cover.topLeft(), cover.bottomRight());
        gradient.setColorAt(0, c.accent);
        gradient.setColorAt(1, alpha(c.accent, 0.65));
        p.fillRect(cover, gradient);
        paintKitIcon(p, KitIcon::Star,
                     QRectF(cover.center() - QPointF(s.coverIcon / 2.0, s.coverIcon / 2.0),
                            QSizeF(s.coverIcon, s.coverIcon)),
                     onAccent);
    }
    // Two translucent round buttons sit in the cover's top corners: a back arrow on the left and a
    // star on the right.
    for (bool right : {false, true}) {
        const double x = right ? cover.right() - s.pill - s.gap : cover.left() + s.gap;
        const QRectF pill(x, cover.top() + s.gap, s.pill, s.pill);
        p.setPen(Qt::NoPen);
        p.setBrush(alpha(Qt::black, 0.28));
        p.drawEllipse(pill);
        paintKitIcon(p, right ? KitIcon::Star : KitIcon::ArrowBack, pill.adjusted(5, 5, -5, -5),
                     Qt::white);
    }

    // Draws one line of text, elided at the right to fit the box width; the flags default to
    // left-aligned and vertically centred.
    auto text = [&p](const QRectF &box, const st::FontStyle &font, const QColor &colour,
                     const QString &value, int flags = Qt::AlignLeft | Qt::AlignVCenter) {
        p.setFont(font.font());
        p.setPen(colour);
        const QString shown = QFontMetricsF(p.font()).elidedText(value, Qt::ElideRight, box.width());
        p.drawText(box, flags, shown);
    };
    const double left = page.left() + s.padding;
    const double width = page.width() - 2 * s.padding;
    double y = cover.bottom() + s.gap;

    // Header block.
    text(QRectF(left, y, width, s.nameHeight), s.name, a.ink, c.name);
    y += s.nameHeight;
    // An empty tagline takes no space, which moves the lines below up by lineHeight.
    if (!c.tagline.isEmpty()) {
        text(QRectF(left, y, width, s.lineHeight), s.small, a.inkMuted(), c.tagline);
        y += s.lineHeight;
    }
    text(QRectF(left, y, width, s.lineHeight), s.tiny, a.inkMuted(), c.address);
    y += s.lineHeight;
    text(QRectF(left, y, width, s.lineHeight), s.tiny, a.ink,
         profile::previewRatingSample());
    const QString history = profile::myHistoryLabel();
    // The history chip is right-aligned on the same row as the rating sample and drawn as a pill
    // with a radius of half the line height.
    const QRectF historyBox(page.right() - s.padding - s.historyWidth, y, s.historyWidth,
                            s.lineHeight);
    p.setPen(QPen(a.rule(), 1));
    p.setBrush(a.surface);
    p.drawRoundedRect(historyBox, s.lineHeight / 2, s.lineHeight / 2);
    text(historyBox, s.tiny, a.ink, history, Qt::AlignCenter);
    y += s.lineHeight + s.gap;

    // Tabs.
    const QStringList tabs{profile::presentationTab(), common::teamLabel(), profile::reviewsTab()};
    // The three tabs share the width equally; for example, 240 px gives 80 each. The first is
    // shown active, with ink text and a 2 px accent underline.
    const double tabWidth = width / tabs.size();
    for (int i = 0; i < tabs.size(); ++i) {
        const QRectF tab(left + i * tabWidth, y, tabWidth, s.lineHeight);
        text(tab, s.small, i == 0 ? a.ink : a.inkMuted(), tabs[i], Qt::AlignCenter);
        if (i == 0)
            p.fillRect(QRectF(tab.left(), tab.bottom(), tab.width(), 2), c.accent);
    }
    // The extra 2 clears the underline before the rule.
    y += s.lineHeight + 2;
    p.fillRect(QRectF(left, y, width, 1), a.rule());
    y += s.gap;

    // Body.
    p.setFont(s.small.font());
    p.setPen(a.inkMuted());
    const QRectF description(left, y, width, s.descriptionHeight);
    // The description wraps within a fixed block of descriptionHeight instead of eliding, so the
    // layout below does not move with its length.
    p.drawText(description, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, c.description);
    y += s.descriptionHeight + s.gap;
    p.fillRect(QRectF(left, y, width, 1), a.rule());
    y += s.gap / 2;
    text(QRectF(left, y, width, s.lineHeight), s.heading, a.ink, profile::addressAndHoursLabel());
    y += s.lineHeight;
    // The map is a placeholder card with an accent dot at its centre and the open-in-maps label at
    // its bottom right.
    const QRectF map(left, y, width, s.mapHeight);
    p.setPen(QPen(a.rule(), 1));
    p.setBrush(a.surfaceVariant);
    p.drawRoundedRect(map, 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(c.accent);
    p.drawEllipse(QRectF(map.center() - QPointF(4, 4), QSizeF(8, 8)));
    text(map.adjusted(s.gap, 0, -s.gap, -2), s.tiny, a.ink, profile::openInMapsLabel(),
         Qt::AlignRight | Qt::AlignBottom);
    y += s.mapHeight + s.gap / 2;
    text(QRectF(left, y, width, s.lineHeight), s.heading, a.ink, profile::servicesHeading());
    y += s.lineHeight;
    // Durations and prices are fixed samples; only the first row's name and featured flag come
    // from the content.
    const struct {
        QString name;
        int minutes;
        double price;
        bool featured;
    } rows[] = {
        {c.firstService, 30, 12000, c.featured},
        {profile::colourLabel(), 90, 35000, false},
    };
    for (const auto &row : rows) {
        QString name = row.name;
        if (row.featured)
            name += QStringLiteral("  ·  ") + profile::featuredBadge();
        // Names take 62% of the width, and the duration and price take 38%, right-aligned; for
        // example, "30 min · " followed by the formatted 12000.
        text(QRectF(left, y, width * 0.62, s.lineHeight), s.small, row.featured ? c.accent : a.ink,
             name);
        text(QRectF(left + width * 0.62, y, width * 0.38, s.lineHeight), s.tiny, a.inkMuted(),
             QString::number(row.minutes) + QStringLiteral(" min · ")
                 + AppLocalizationsX::formatAmount(row.price),
             Qt::AlignRight | Qt::AlignVCenter);
        y += s.lineHeight;
    }

    // Booking bar.
    const QRectF bar(page.left(), page.bottom() - s.barHeight, page.width(), s.barHeight);
    p.fillRect(bar, a.surface);
    p.fillRect(QRectF(bar.left(), bar.top(), bar.width(), 1), a.rule());
    text(QRectF(left, bar.top() + 4, width / 2, s.lineHeight), s.mono, a.inkMuted(),
         profile::nextLabel().toUpper());
    text(QRectF(left, bar.top() + 4 + s.lineHeight, width / 2, s.lineHeight), s.mono, a.ink,
         profile::sampleTimeText());
    // The reserve button is centred vertically in the bar and fully rounded by a radius of half
    // its height.
    const QRectF reserve(page.right() - s.padding - s.reserveWidth,
                         bar.center().y() - s.reserveHeight / 2, s.reserveWidth, s.reserveHeight);
    p.setPen(Qt::NoPen);
    p.setBrush(c.accent);
    p.drawRoundedRect(reserve, s.reserveHeight / 2, s.reserveHeight / 2);
    text(reserve, s.heading, onAccent, profile::bookLabel(), Qt::AlignCenter);

    // Clipping is turned off so the border stroke is not cut at the rounded edge.
    p.setClipping(false);
    p.setPen(QPen(a.rule(), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(page, s.radius, s.radius);
}

} // namespace brisq::app::profile
