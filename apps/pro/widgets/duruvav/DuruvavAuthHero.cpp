#include "apps/pro/widgets/duruvav/DuruvavAuthHero.h"

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/AuthArt.h"
#include "apps/pro/widgets/duruvav/DuruvavBadge.h"
#include "apps/pro/widgets/duruvav/HeroMedia.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QLinearGradient>
#include <QPainter>

namespace brisq::app {

const QString DuruvavAuthHero::kImage = QStringLiteral(":/images/login_hero.jpg");
const QString DuruvavAuthHero::kVideo = QStringLiteral(":/videos/login_hero.mp4");

// The gradient and the texts, above the media.
class HeroOverlay : public QWidget {
public:
    explicit HeroOverlay(DuruvavAuthHero *hero)
        : QWidget(hero)
        , m_hero(hero)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        QLinearGradient shade(0, 0, 0, height());
        shade.setColorAt(0.0, QColor(12, 8, 6, 40));
        shade.setColorAt(0.38, QColor(12, 8, 6, 0));
        shade.setColorAt(0.7, QColor(12, 8, 6, 90));
        shade.setColorAt(1.0, QColor(12, 8, 6, 190));
        p.fillRect(rect(), shade);

        const int pad = m_hero->padding();
        const qreal textWidth = width() - 2.0 * pad;
        const qreal titleSize = qBound(34.0, width() * 0.078, 66.0);
        const QFont titleFont = st::font::heroTitle.withSize(titleSize).font();
        const QFont eyebrowFont = st::font::heroEyebrow.font();
        const QFontMetricsF titleMetrics(titleFont);
        const QFontMetricsF eyebrowMetrics(eyebrowFont);
        const qreal lineHeight = titleSize * 1.04;

        const qreal bottom = height() - m_hero->m_bottomInset - pad;
        const qreal line2Top = bottom - lineHeight;
        const qreal line1Top = line2Top - lineHeight;
        const qreal eyebrowTop = line1Top - 14 - eyebrowMetrics.height();

        p.setFont(eyebrowFont);
        p.setPen(QColor(255, 255, 255, 205));
        p.drawText(QRectF(pad, eyebrowTop, textWidth, eyebrowMetrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   eyebrowMetrics.elidedText(kit::labelText(m_hero->m_eyebrow), Qt::ElideRight,
                                             textWidth));
        p.setFont(titleFont);
        p.setPen(Qt::white);
        p.drawText(QRectF(pad, line1Top, textWidth, lineHeight), Qt::AlignLeft | Qt::AlignBottom,
                   titleMetrics.elidedText(m_hero->m_title1, Qt::ElideRight, textWidth));
        // The second line in the gold of the sun.
        p.setPen(QColor(0xF2, 0xC4, 0x6B));
        p.drawText(QRectF(pad, line2Top, textWidth, lineHeight), Qt::AlignLeft | Qt::AlignBottom,
                   titleMetrics.elidedText(m_hero->m_title2, Qt::ElideRight, textWidth));
    }

private:
    DuruvavAuthHero *m_hero;
};

DuruvavAuthHero::DuruvavAuthHero(QWidget *parent)
    : DuruvavAuthHero(kImage, kVideo, parent)
{
}

DuruvavAuthHero::DuruvavAuthHero(const QString &imageResource, const QString &videoResource,
                                 QWidget *parent)
    : QWidget(parent)
    , m_media(new HeroMedia(imageResource, videoResource, this))
    , m_overlay(new HeroOverlay(this))
    , m_brand(new DuruvavBadge(st::inkBadge, auth::filledSunGlyph(), QString(), m_overlay))
{
    setObjectName(QStringLiteral("authHero"));
    m_brand->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_brand->hide();
    placeChildren();
}

void DuruvavAuthHero::setTexts(const QString &eyebrow, const QString &titleLine1,
                               const QString &titleLine2)
{
    m_eyebrow = eyebrow;
    m_title1 = titleLine1;
    m_title2 = titleLine2;
    setAccessibleName(titleLine1 + QLatin1Char(' ') + titleLine2);
    m_overlay->update();
}

void DuruvavAuthHero::setBrandLabel(const QString &label)
{
    m_brand->setText(label);
    m_brand->setVisible(!label.isEmpty());
    placeChildren();
}

QString DuruvavAuthHero::brandLabel() const
{
    return m_brand->text();
}

void DuruvavAuthHero::setBottomInset(int inset)
{
    m_bottomInset = inset;
    m_overlay->update();
}

int DuruvavAuthHero::padding() const
{
    return width() >= 520 ? 48 : 24;
}

void DuruvavAuthHero::resizeEvent(QResizeEvent *)
{
    placeChildren();
}

void DuruvavAuthHero::placeChildren()
{
    m_media->setGeometry(rect());
    m_overlay->setGeometry(rect());
    m_overlay->raise();
    const int pad = padding();
    m_brand->adjustSize();
    m_brand->move(pad, pad - 8 > 16 ? pad - 8 : 20);
}

} // namespace brisq::app
