/*
 * Builds the small widgets shared by the segments block and the return-offer settings page.
 * Colours are chosen as pointers to members of AppThemeColors and looked up when painting or
 * through cardText, so each widget takes the theme of the place it sits in. GlyphIcon draws a
 * Glyph in such a colour role and is used by both the state chip and the banner. SmallSpinner
 * leaves its repaints to the shared AnimationClock for as long as it exists.
 */
#include "apps/pro/screens/segments/SegmentParts.h"

#include "apps/pro/theme/ClientSegmentsStyles.h"
#include "apps/pro/widgets/common/BusyArc.h"
#include "apps/pro/widgets/common/CardBox.h"
#include "apps/pro/widgets/common/CardText.h"
#include "apps/pro/widgets/duruvav/DuruvavContent.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"
#include "platform/ui/AnimationClock.h"
#include "shared_lib/theme/AppFonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brisq::app::segments {

namespace {

const st::ClientSegmentsStyle &s = st::clientSegments;
constexpr char32_t kOfferGlyph = 0xe54e;    // Material Icons "local_offer" (filled)
constexpr char32_t kMegaphoneGlyph = 0xe85a; // Material Icons "announcement"

// An icon drawn in a colour role of the theme.
class GlyphIcon : public QWidget {
public:
    GlyphIcon(Glyph glyph, int size, QColor AppThemeColors::*role, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_glyph(std::move(glyph))
        , m_role(role)
    {
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The colour is looked up from the widget's own theme at each paint, so a theme change
        // only needs a repaint.
        m_glyph.paint(painter, QRectF(rect()), AppThemeColors::of(this).*m_role);
    }

private:
    Glyph m_glyph;
    QColor AppThemeColors::*m_role;
};

} // namespace

QWidget *pageScroller(QWidget *content)
{
    auto *scroller = new QScrollArea;
    // The area resizes its widget and has no horizontal bar, so the content takes the full width
    // and scrolls only vertically.
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setWidget(new DuruvavContent(content));
    return scroller;
}

QWidget *centredText(const QString &text, const st::FontStyle &font)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    QLabel *label = cardText(text, font, &AppThemeColors::textSecondary);
    // Every centred text gets this same object name, whatever it says.
    label->setObjectName(QStringLiteral("segmentsEmpty"));
    label->setAlignment(Qt::AlignCenter);
    // The stretches above and below centre the label vertically; its alignment centres the lines
    // themselves.
    column->addStretch(1);
    column->addWidget(label);
    column->addStretch(1);
    return box;
}

QWidget *stateChip(const QString &text, bool running)
{
    // A running offer sits on the accent container and starts with the filled offer icon, drawn
    // two pixels smaller than s.spinner; a waiting one is neutral and shows text only.
    auto *chip = new CardBox(running ? &AppThemeColors::accentContainer : &AppThemeColors::surfaceVariant,
                             KitColor(), s.chipRadius, 0, 0);
    chip->setObjectName(QStringLiteral("relanceChip"));
    chip->setAccessibleName(text);
    auto *row = new QHBoxLayout;
    // The vertical padding is half the horizontal one: a padding of 8 gives 8 on the left and
    // right and 4 above and below.
    row->setContentsMargins(s.chipPadding, s.chipPadding / 2, s.chipPadding, s.chipPadding / 2);
    row->setSpacing(s.chipPadding / 2);
    if (running)
        row->addWidget(new GlyphIcon(Glyph::fontGlyph(shared::AppFonts::kIcons, kOfferGlyph),
                                     s.spinner - 2, &AppThemeColors::onAccentContainer));
    QLabel *label = cardText(text, s.chip,
                             running ? &AppThemeColors::onAccentContainer
                                     : &AppThemeColors::textSecondary);
    // Kept on one line, so the chip widens with its text instead of wrapping.
    label->setWordWrap(false);
    row->addWidget(label);
    chip->column()->addLayout(row);
    return chip;
}

SmallSpinner::SmallSpinner(int size, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("relanceSpinner"));
    setFixedSize(size, size);
    // The shared clock drives the arc's motion; the destructor detaches the spinner again.
    ui::AnimationClock::instance()->attach(this);
}

SmallSpinner::~SmallSpinner()
{
    ui::AnimationClock::instance()->detach(this);
}

void SmallSpinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintBusyArc(painter, QRectF(rect()).adjusted(1, 1, -1, -1), AppThemeColors::of(this).sky, 2);
}

InfoBanner::InfoBanner(const QString &text, bool tappable, QWidget *parent)
    : KitButton(parent)
    , m_tappable(tappable)
{
    setAccessibleName(text);
    // A banner that cannot be tapped is still a button, but it takes no focus and keeps the plain
    // arrow cursor, so it does not look clickable.
    if (!tappable) {
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::ArrowCursor);
    }
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(s.bannerPadding, s.bannerPadding, s.bannerPadding, s.bannerPadding);
    row->setSpacing(s.bannerGap);
    const Glyph glyph = tappable ? Glyph::fontGlyph(shared::AppFonts::kIcons, kMegaphoneGlyph)
                                 : Glyph(KitIcon::Info);
    row->addWidget(new GlyphIcon(glyph, s.bannerIcon,
                                 tappable ? &AppThemeColors::skyText : &AppThemeColors::textSecondary),
                   0, Qt::AlignTop);
    m_text = cardText(text, s.banner, tappable ? &AppThemeColors::skyText : &AppThemeColors::textSecondary);
    // Clicks pass through the label to the button underneath.
    m_text->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_text, 1);
}

QString InfoBanner::text() const
{
    return m_text->text();
}

void InfoBanner::paintEvent(QPaintEvent *)
{
    const AppThemeColors &c = AppThemeColors::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    // A half-pixel inset puts the one-pixel border on whole pixels, so it is not cut off at the
    // widget's edges.
    frame.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), s.chipRadius, s.chipRadius);
    painter.fillPath(frame, m_tappable ? c.skyContainer : c.surfaceVariant);
    // Only a tappable banner changes its border colour on hover.
    painter.setPen(QPen(m_tappable && isHovered() ? c.sky : c.border, 1));
    painter.drawPath(frame);
}

} // namespace brisq::app::segments
