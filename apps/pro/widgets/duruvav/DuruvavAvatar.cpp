#include "apps/pro/widgets/duruvav/DuruvavAvatar.h"

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QPainter>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace brisq::app {

namespace {

QString firstGrapheme(const QString &word)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word);
    const qsizetype end = finder.toNextBoundary();
    return word.left(end > 0 ? end : 1);
}

// FNV-1a over the UTF-16 units: stable across runs, unlike a seeded hash.
quint32 stableHash(const QString &text)
{
    quint32 hash = 2166136261u;
    for (const QChar ch : text) {
        hash ^= ch.unicode();
        hash *= 16777619u;
    }
    return hash;
}

} // namespace

DuruvavAvatar::DuruvavAvatar(const QString &seed, const QString &name, int size, QWidget *parent,
                             const st::AvatarStyle &style)
    : QWidget(parent)
    , m_style(&style)
    , m_seed(seed)
    , m_name(name)
    , m_size(size)
{
    setFixedSize(size, size);
    setAccessibleName(name);
}

QString DuruvavAvatar::initialsOf(const QString &name)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    const QStringList words = name.trimmed().split(spaces, Qt::SkipEmptyParts);
    if (words.isEmpty())
        return QStringLiteral("?");
    QString initials;
    for (qsizetype i = 0; i < qMin<qsizetype>(2, words.size()); ++i)
        initials += firstGrapheme(words[i]).toUpper();
    return initials;
}

QColor DuruvavAvatar::pastelOf(const QString &seed)
{
    static const QColor pastels[6] = {QColor(0xF5, 0xD9, 0xC8), QColor(0xD8, 0xE6, 0xF2),
                                      QColor(0xD9, 0xEF, 0xE3), QColor(0xF3, 0xD6, 0xDC),
                                      QColor(0xED, 0xE2, 0xCD), QColor(0xDC, 0xE0, 0xF5)};
    return pastels[stableHash(seed) % 6];
}

void DuruvavAvatar::setPerson(const QString &seed, const QString &name)
{
    m_seed = seed;
    m_name = name;
    setAccessibleName(name);
    update();
}

void DuruvavAvatar::paintAvatar(QPainter &painter, const QRectF &square, const QString &seed,
                                const QString &name, const st::AvatarStyle &style)
{
    const auto &c = AppThemeColors::of();
    const bool dark = kit::isDark();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(dark ? c.surfaceVariant : pastelOf(seed));
    painter.drawEllipse(square);
    painter.setFont(style.initials.withSize(style.initialsScale * square.width()).font());
    painter.setPen(dark ? c.textPrimary : QColor::fromRgba(style.lightInitials));
    painter.drawText(square, Qt::AlignCenter, initialsOf(name));
    painter.restore();
}

void DuruvavAvatar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintAvatar(p, QRectF(rect()), m_seed, m_name, *m_style);
}

} // namespace brisq::app
