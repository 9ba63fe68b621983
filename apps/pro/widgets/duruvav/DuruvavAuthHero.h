#pragma once

#include <QString>
#include <QWidget>

namespace brisq::app {

class HeroMedia;
class DuruvavBadge;

// The picture side of the authentication screens: the hero media (still image, video faded in
// over it), the lower part darkened by a vertical gradient, and at the foot the eyebrow
// (upper-cased, mono 11, letter spacing 2.42) above two title lines in the serif face. An
// optional brand label sits at the top as an ink badge (st::inkBadge). The titles grow with the
// width.
//
//   auto *hero = new DuruvavAuthHero;
//   hero->setTexts(pickText("Fait pour les journées pleines", ...), line1, line2);
//   hero->setBrandLabel(QStringLiteral("Brisqueval Pro"));
//   hero->setBottomInset(26); // a panel overlaps the foot
class DuruvavAuthHero : public QWidget {
    Q_OBJECT
public:
    static const QString kImage; // ":/images/login_hero.jpg"
    static const QString kVideo; // ":/videos/login_hero.mp4"

    explicit DuruvavAuthHero(QWidget *parent = nullptr);
    DuruvavAuthHero(const QString &imageResource, const QString &videoResource,
                    QWidget *parent = nullptr);

    void setTexts(const QString &eyebrow, const QString &titleLine1, const QString &titleLine2);
    // Empty hides the badge.
    void setBrandLabel(const QString &label);
    // Height at the foot that something else covers; the texts stay above it.
    void setBottomInset(int inset);

    QString eyebrow() const { return m_eyebrow; }
    QString titleLine1() const { return m_title1; }
    QString titleLine2() const { return m_title2; }
    QString brandLabel() const;
    HeroMedia *media() const { return m_media; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class HeroOverlay;
    int padding() const;
    void placeChildren();

    QString m_eyebrow;
    QString m_title1;
    QString m_title2;
    int m_bottomInset = 0;
    HeroMedia *m_media;
    QWidget *m_overlay;
    DuruvavBadge *m_brand;
};

} // namespace brisq::app
