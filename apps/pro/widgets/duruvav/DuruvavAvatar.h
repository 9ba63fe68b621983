#pragma once

#include "apps/pro/theme/KitStyles.h"

#include <QWidget>

class QPainter;

namespace brisq::app {

// An initials avatar (st::avatar): a circle of the given size with the initials centred (0.34 ×
// size, weight 500). Light theme: one of six pastel colours picked by the seed (the client's id
// when there is one, else the name), initials in near-black; dark theme: surfaceVariant with the
// initials in textPrimary.
class DuruvavAvatar : public QWidget {
    Q_OBJECT
public:
    DuruvavAvatar(const QString &seed, const QString &name, int size, QWidget *parent = nullptr,
                  const st::AvatarStyle &style = st::avatar);

    // The first character (grapheme) of the first two words, upper-cased; "?" without words.
    static QString initialsOf(const QString &name);
    // The light-theme circle colour of a seed: the same seed always gives the same colour.
    static QColor pastelOf(const QString &seed);

    // The avatar painted into a square where no widget holds it (a list's painted rows).
    static void paintAvatar(QPainter &painter, const QRectF &square, const QString &seed,
                            const QString &name, const st::AvatarStyle &style = st::avatar);
    QString initials() const { return initialsOf(m_name); }
    void setPerson(const QString &seed, const QString &name);

    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const st::AvatarStyle *m_style;
    QString m_seed;
    QString m_name;
    int m_size;
};

} // namespace brisq::app
