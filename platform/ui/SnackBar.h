#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace brisq::ui {

// The tones snack bars take their background from (the theme's colours of the same names).
enum class SnackTone { Neutral, Success, Danger, Warning, Info };

struct SnackBar {
    static constexpr int kDefaultDurationMs = 4000;

    QString text;
    SnackTone tone = SnackTone::Neutral;
    QColor background; // overrides the tone when valid
    int durationMs = kDefaultDurationMs;
    QString actionLabel; // an optional action button
    std::function<void()> action;
};

// The floating bar at the bottom of the overlay area.
class SnackBarWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMargin = 16; // from the area's bottom and sides
    static constexpr int kMaxWidth = 640;

    SnackBarWidget(const SnackBar &bar, QWidget *parent);
    const SnackBar &bar() const { return m_bar; }
    QString text() const { return m_bar.text; }
    QColor backgroundColor() const;
    // The text's colour: the one the style gives for the tone's background (a pale tone of a
    // dark theme takes a dark ink).
    QColor textColor() const;
    QPushButton *actionButton() const { return m_action; }

Q_SIGNALS:
    void actionTriggered();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyStyle();

    SnackBar m_bar;
    QLabel *m_label;
    QPushButton *m_action = nullptr;
};

} // namespace brisq::ui
