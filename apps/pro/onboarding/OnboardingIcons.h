#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace brisq::app {

// The pictures of the introduction's pages and of the where-to-find chip.
enum class OnboardingIcon {
    Services,  // scissors
    Hours,     // clock
    Agenda,    // calendar
    Dashboard, // chart
    Loyalty,   // star
    Ready,     // check mark in a circle
    Where,     // a pointer: where to find the feature
};

void paintOnboardingIcon(QPainter &painter, OnboardingIcon icon, const QRectF &box,
                         const QColor &color);

} // namespace brisq::app
