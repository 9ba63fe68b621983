#pragma once

#include "shared_lib/profile/ProfileForm.h"

#include <QVariantList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QStackedWidget;

namespace brisq::app {
class DuruvavSegmented;
}

namespace brisq::app::profile {

class AccentCard;
class AmbianceCard;
class ColourRow;
class ColourSwatch;
class SalonPagePreview;

// The owner's colours of the salon page, in two collapsible cards: by day (the default or a
// custom accent, ready-made themes, the ambiance) and at night (the night accent), each with a
// live preview of the page. It changes the editor's form; the save writes it.
class BrandColoursSection : public QWidget {
    Q_OBJECT
public:
    BrandColoursSection(shared::ProfileForm &form, std::function<void()> onChanged,
                        QWidget *parent = nullptr);

    // The editor's texts, featured service or services changed: the previews follow.
    void refresh(const std::optional<QVariantList> &services);

    void setExpanded(bool expanded); // both cards
    void expandCard(bool night);      // opens the day or the night card
    QString modeText() const;        // "Par défaut" or "Personnalisé" of the day card
    DuruvavSegmented *modeChips() const { return m_mode; }
    QList<AccentCard *> themeCards() const { return m_themes; }
    QList<AmbianceCard *> ambianceCards() const { return m_ambiances; }
    ColourRow *colourRow(bool night) const { return night ? m_nightRow : m_dayRow; }
    SalonPagePreview *preview(bool night) const { return night ? m_nightPreview : m_dayPreview; }
    // The dots of the card's header: the day accent, ambiance and surface; the night accent.
    QList<ColourSwatch *> headerDots(bool night) const { return night ? m_nightDots : m_dayDots; }
    bool showsDefaultView() const;
    QString previewCaption() const; // above the day preview

    void chooseCustom();
    void resetToDefault();
    void applyTheme(int index);
    void applyAmbiance(const QString &key);
    void setAccent(bool night, const QColor &colour);

private:
    QWidget *buildDayCard();
    QWidget *buildNightCard();
    void changed();
    void render();

    shared::ProfileForm &m_form;
    std::function<void()> m_onChanged;
    std::optional<QVariantList> m_services;
    QList<QWidget *> m_bodies;
    QLabel *m_dayCaption = nullptr;
    QLabel *m_dayMode = nullptr;
    QLabel *m_nightMode = nullptr;
    QList<ColourSwatch *> m_dayDots;
    QList<ColourSwatch *> m_nightDots;
    DuruvavSegmented *m_mode = nullptr;
    QList<AccentCard *> m_themes;
    QList<AmbianceCard *> m_ambiances;
    QStackedWidget *m_views = nullptr;
    ColourRow *m_dayRow = nullptr;
    ColourRow *m_nightRow = nullptr;
    SalonPagePreview *m_dayPreview = nullptr;
    SalonPagePreview *m_nightPreview = nullptr;
};

} // namespace brisq::app::profile
