#pragma once

#include "shared_lib/theme/BrandColors.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QColor>
#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QScrollArea;

namespace brisq::app::profile {

// A row of widgets of the given height that scrolls sideways.
QScrollArea *sideStrip(const QList<QWidget *> &items, int height, QWidget *parent);

// A round colour to tap; a selected one has a thick ring and a check mark.
class ColourSwatch : public QAbstractButton {
    Q_OBJECT
public:
    ColourSwatch(const QColor &colour, int size, QWidget *parent = nullptr);
    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
    bool m_selected = false;
};

// A ready-made theme: its day and night dots and its label; marked when applied.
class AccentCard : public QAbstractButton {
    Q_OBJECT
public:
    AccentCard(const shared::BrandAccent &accent, const QString &label, QWidget *parent = nullptr);
    void setApplied(bool applied);
    bool isApplied() const { return m_applied; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    shared::BrandAccent m_accent;
    bool m_applied = false;
};

// An ambiance: a miniature page in its colours and its label; marked when chosen.
class AmbianceCard : public QAbstractButton {
    Q_OBJECT
public:
    AmbianceCard(const shared::BrandAmbiance &ambiance, const QString &label,
                 QWidget *parent = nullptr);
    QString key() const { return m_ambiance.key; }
    void setChosen(bool chosen);
    bool isChosen() const { return m_chosen; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    shared::BrandAmbiance m_ambiance;
    bool m_chosen = false;
};

// One brand colour: the current colour (or the default shown) beside its label and hint, the
// palette to tap, the full colour picker, and a warning when the text put on the colour
// (onBrandColor) would read poorly.
class ColourRow : public QWidget {
    Q_OBJECT
public:
    ColourRow(const QString &label, const QString &hint, const QColor &shownWhenNone,
              QWidget *parent = nullptr);

    void setColour(const std::optional<QColor> &colour);
    bool warningShown() const;
    QList<ColourSwatch *> swatches() const { return m_swatches; }

Q_SIGNALS:
    void chosen(const QColor &colour);

private:
    QCoro::Task<void> openPicker();

    QString m_label;
    QColor m_shownWhenNone;
    std::optional<QColor> m_colour;
    ColourSwatch *m_current;
    QList<ColourSwatch *> m_swatches;
    QLabel *m_warning;
};

} // namespace brisq::app::profile
