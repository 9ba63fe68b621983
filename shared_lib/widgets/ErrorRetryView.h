#pragma once

#include <QMargins>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPainter;
class QPushButton;

namespace brisq::shared {

// What a screen shows when its data could not be loaded: the message and a retry button, as
// a full page (icon, optional title, message, filled button, centred) or as a compact banner
// (icon, message, text button) that spans the width it is given. Colours come from the
// foundation's style and follow theme changes.
class ErrorRetryView : public QWidget {
    Q_OBJECT
public:
    // Paints the glyph into its square box in the given colour (the theme's error colour).
    using IconPainter = std::function<void(QPainter &, const QRectF &, const QColor &)>;

    struct Options {
        QString message;
        QString title; // full form only
        QString retryLabel;
        std::function<void()> onRetry;
        bool compact = false;
        IconPainter icon = {};                          // none: the circled exclamation mark
        std::optional<QMargins> padding = std::nullopt; // full form only; none: 32 on every side
    };

    explicit ErrorRetryView(Options options, QWidget *parent = nullptr);

    bool isCompact() const { return m_options.compact; }
    QLabel *titleLabel() const { return m_title; } // nullptr in the compact form or untitled
    QLabel *messageLabel() const { return m_message; }
    QPushButton *retryButton() const { return m_retry; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildFull();
    void buildCompact();
    void applyStyle();

    Options m_options;
    QWidget *m_icon = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_message = nullptr;
    QPushButton *m_retry = nullptr;
};

} // namespace brisq::shared
