#pragma once

// Five stars for a rating, in the theme's rating colour: star n is filled from a rating of n,
// half filled from n − 0.5 (its left half), otherwise an outline.
#include <QWidget>

#include <array>

namespace brisq::app::reviews {

enum class StarFill { Empty, Half, Full };

std::array<StarFill, 5> starFillsOf(double rating);

class ReviewStars : public QWidget {
    Q_OBJECT
public:
    ReviewStars(double rating, int size, QWidget *parent = nullptr);
    std::array<StarFill, 5> fills() const { return starFillsOf(m_rating); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_rating;
    int m_size;
};

} // namespace brisq::app::reviews
