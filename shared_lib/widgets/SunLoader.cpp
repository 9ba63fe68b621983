#include "shared_lib/widgets/SunLoader.h"

#include "platform/ui/AnimationClock.h"

#include <QLocale>

#include <cmath>
#include <numbers>

namespace brisq::shared {

double SunLoaderPainter::discOpacity(double t)
{
    return 0.62 + 0.2 * (0.5 + 0.5 * std::sin(2 * std::numbers::pi * t));
}

double SunLoaderPainter::rayOpacity(int ray, double t)
{
    double phase = std::fmod(t - ray / 12.0, 1.0);
    if (phase < 0)
        phase += 1.0;
    const double strength = std::pow(1.0 - phase, 2.4);
    return 0.16 + 0.84 * strength;
}

void SunLoaderPainter::paint(QPainter &painter, const QSizeF &size, const QColor &color, double t)
{
    const double u = std::min(size.width(), size.height()) / 24.0;
    const QPointF c(12 * u, 12 * u);
    painter.setRenderHint(QPainter::Antialiasing);

    QColor disc = color;
    disc.setAlphaF(float(discOpacity(t)));
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    painter.drawEllipse(c, 4.6 * u, 4.6 * u);

    for (int i = 0; i < 12; ++i) {
        QColor ray = color;
        ray.setAlphaF(float(rayOpacity(i, t))); // replaces the colour's own opacity
        QPen pen(ray, 1.7 * u, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        // Angle from the right, clockwise on screen (y grows downwards).
        const double angle = i * std::numbers::pi / 6;
        const QPointF dir(std::cos(angle), std::sin(angle));
        painter.drawLine(c + 7.4 * u * dir, c + 10.4 * u * dir);
    }
}

SunLoader::SunLoader(const QColor &color, int size, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
    , m_size(size)
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TranslucentBackground);
    // Announced for what it is, in the language in force (the default locale follows it).
    setAccessibleName(QLocale().language() == QLocale::French ? QStringLiteral("Chargement…")
                                                              : QStringLiteral("Cargando…"));
    ui::AnimationClock::instance()->attach(this);
}

SunLoader::~SunLoader()
{
    ui::AnimationClock::instance()->detach(this);
}

void SunLoader::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

double SunLoader::progress() const
{
    const qint64 now = ui::AnimationClock::instance()->now();
    return double(now % SunLoaderPainter::kCycleMs) / double(SunLoaderPainter::kCycleMs);
}

void SunLoader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    SunLoaderPainter::paint(painter, size(), m_color, progress());
}

} // namespace brisq::shared
