#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>

namespace brisq::ui {

// The colours and faces the foundation's own widgets (layers, snack bars, built-in dialogs)
// and the shared small widgets paint with. The application's theme holder fills it from its
// palette and sets it whenever the theme changes; until then a neutral light style applies.
struct UiStyle {
    bool dark = false;
    QColor background{0xF5, 0xF5, 0xF5};
    QColor surface{Qt::white};
    QColor onSurface{0x1C, 0x1C, 0x1C};
    QColor onSurfaceVariant{0x5F, 0x5F, 0x5F};
    QColor outline{0xD0, 0xD0, 0xD0};
    QColor primary{0x1C, 0x1C, 0x1C};
    QColor onPrimary{Qt::white};
    QColor action{0x1C, 0x1C, 0x1C}; // text buttons and the confirm button of dialogs
    QColor onAction{Qt::white};
    QColor error{0xB3, 0x26, 0x1E};
    QColor errorContainer{0xF9, 0xDE, 0xDC};
    QColor onError{Qt::white};
    QColor scrim{0, 0, 0, 138}; // behind sheets, dialogs and panels
    QColor sheetHandle{0xD0, 0xD0, 0xD0};
    QColor snackBackground{0x32, 0x32, 0x32};
    QColor snackText{Qt::white};
    QColor success{0x2E, 0x7D, 0x32};
    QColor onSuccess{Qt::white};
    QColor warning{0xED, 0x6C, 0x02};
    QColor onWarning{Qt::white};
    QColor info{0x02, 0x88, 0xD1};
    QColor onInfo{Qt::white};
    QString bodyFamily;  // empty: the application font
    QString titleFamily; // dialog titles; empty: the body face
};

class UiTheme : public QObject {
    Q_OBJECT
public:
    static UiTheme *instance();
    static const UiStyle &style() { return instance()->m_style; }

    void setStyle(const UiStyle &style);

    // A font of the body face (or the title face) at a pixel size and weight.
    static QFont bodyFont(qreal pixelSize, int weight = 400);
    static QFont titleFont(qreal pixelSize, int weight = 400);

Q_SIGNALS:
    void changed();

private:
    UiTheme() = default;
    UiStyle m_style;
};

} // namespace brisq::ui
