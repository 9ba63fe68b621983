#pragma once

#include <QCoroTask>
#include <QStringList>
#include <QWidget>

#include <functional>

class QGridLayout;
class QLabel;
class QStackedWidget;

namespace brisq::app {
class CoachMarkTour;
class DuruvavButton;
struct CoachMarkStep;
}

namespace brisq::app::profile {

class GalleryTile;

// "Photos de l'organisation": the salon's carousel pictures (at most ten), added from files,
// removed, reordered by dragging a tile onto another and reframed. Every change is written at
// once, one at a time: while one runs the others are refused and their controls disabled, so
// no change writes a list another one is replacing. Its guided tour ("gallery") is offered once
// each load has ended and replayed from the help button.
class GalleryManagerSheet : public QWidget {
    Q_OBJECT
public:
    // Opens the sheet over the context's overlay area; finishes when it closes.
    static QCoro::Task<void> show(QWidget *context);

    // Where the pictures are read from; the default reads the signed-in user's gallery.
    using Source = std::function<QCoro::Task<QStringList>()>;

    explicit GalleryManagerSheet(Source source = {}, QWidget *parent = nullptr);

    // Each action finishes when its write has ended or was stopped (another action running,
    // nothing chosen, cancelled).
    QCoro::Task<void> load();
    QCoro::Task<void> addPhotos();
    QCoro::Task<void> deletePhoto(int index);
    QCoro::Task<void> editFraming(int index);
    QCoro::Task<void> reorderImages(int from, int to);

    const QStringList &images() const { return m_images; }
    bool isLoading() const { return m_loading; }
    bool loadFailed() const { return m_loadFailed; }
    bool isBusy() const { return m_busy; }
    QString errorText() const;
    DuruvavButton *addButton() const { return m_add; }
    DuruvavButton *helpButton() const { return m_help; }
    CoachMarkTour *tour() const { return m_tour; }
    QLabel *counter() const { return m_counter; }
    QList<GalleryTile *> tiles() const { return m_tiles; }

    // "Seule 1 photo a pu être ajoutée (max 10)." and the like.
    static QString partialAdditionText(int added);
    // The pictures that could not be added, by name.
    static QString failedAdditionText(const QStringList &names);

private:
    void render();
    void setBusy(bool busy);
    void showError(const QString &text);
    QList<CoachMarkStep> tourSteps();

    Source m_source;
    QStringList m_images;
    bool m_loading = true;
    bool m_loadFailed = false;
    bool m_busy = false;

    DuruvavButton *m_add;
    DuruvavButton *m_help;
    QLabel *m_hint;
    QLabel *m_error;
    QLabel *m_counter;
    QStackedWidget *m_body;
    QWidget *m_loader;
    QWidget *m_failure;
    QWidget *m_empty;
    QWidget *m_grid;
    QGridLayout *m_gridLayout;
    QList<GalleryTile *> m_tiles;
    CoachMarkTour *m_tour;
};

} // namespace brisq::app::profile
