/*
 * Manages the salon's picture list in a sheet. A Source coroutine fills m_images, and every action
 * (add, delete, reframe, reorder) awaits a GalleryService call and then stores the list it settles
 * on. All state lives in m_images plus the m_loading, m_loadFailed and m_busy flags, and render()
 * rebuilds the whole view from them: the stacked page, the button states, the counter and a fresh
 * set of tiles. Each action sets busy before its first await and clears it on every exit, so a
 * second action arriving meanwhile returns at its guard. After each await a QPointer check ends
 * the coroutine if the sheet was destroyed while it waited.
 */
#include "apps/pro/screens/profile/GalleryManagerSheet.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/profile/ProfileTexts.h"
#include "apps/pro/screens/profile/GalleryTile.h"
#include "apps/pro/screens/profile/PhotoFramingSheet.h"
#include "apps/pro/screens/profile/PhotoUploader.h"
#include "apps/pro/screens/profile/SheetHead.h"
#include "apps/pro/theme/ProfileStyles.h"
#include "apps/pro/tour/CoachMarkOverlay.h"
#include "apps/pro/tour/CoachMarkTour.h"
#include "apps/pro/tour/ReplayHelpButton.h"
#include "apps/pro/tour/ScreenTours.h"
#include "apps/pro/widgets/common/AppLoader.h"
#include "apps/pro/widgets/common/ConfirmDeletion.h"
#include "apps/pro/widgets/common/EmptyState.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/common/SheetScrollArea.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/plugins/FilePanels.h"
#include "platform/plugins/Plugins.h"
#include "platform/ui/BottomSheet.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/profile/GalleryImages.h"
#include "shared_lib/theme/AppFonts.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace brisq::app::profile {

using shared::kGalleryLimit;

namespace {

// Picked pictures are requested within a square of this side at this quality; both values go
// straight to the file panel.
constexpr int kGalleryMaxSide = 1200;
constexpr int kGalleryQuality = 85;
constexpr char32_t kPictureGlyph = 0xE3F4; // "image"

QString uploadErrorText()
{
    return profile::uploadFailedText();
}

// Returns an empty list when no FilePanels plugin is registered, which addPhotos handles like a
// cancelled choice.
QCoro::Task<QList<shared::PickedImage>> pickPictures()
{
    platform::FilePanels *panels = platform::Plugins::get<platform::FilePanels>();
    if (!panels)
        co_return {};
    co_return co_await panels->pickImages(profile::chooseFromGalleryLabel(),
                                          QSize(kGalleryMaxSide, kGalleryMaxSide), kGalleryQuality);
}

// Default Source, used when the constructor receives an empty one.
QCoro::Task<QStringList> readGallery()
{
    return shared::GalleryService().load();
}

} // namespace

// The sheet is created with no parent and handed to showSheet; this task ends when that await
// does.
QCoro::Task<void> GalleryManagerSheet::show(QWidget *context)
{
    auto *sheet = new GalleryManagerSheet;
    ui::SheetOptions options;
    options.draggable = ui::SheetExtent{0.75, 0.5, 0.95, true};
    co_await ui::Presenter(context).showSheet(sheet, options);
}

// m_loader and m_failure are created as children of m_body, which works because m_body is declared
// before them in the class and so is constructed first. The retry and the empty state's action
// start coroutines that nobody awaits.
GalleryManagerSheet::GalleryManagerSheet(Source source, QWidget *parent)
    : QWidget(parent)
    , m_source(source ? std::move(source) : Source(&readGallery))
    , m_add(new DuruvavButton(st::actionButton, KitIcon::Plus, common::addLabel(), this))
    , m_help(replayHelpButton(this))
    , m_hint(noteLabel(profile::reorderPhotosHint(), this))
    , m_error(themedLabel(QString(), st::font::bodySmall, &AppThemeColors::danger, this))
    , m_counter(themedLabel(QString(), st::font::caption, &AppThemeColors::textSecondary, this))
    , m_body(new QStackedWidget(this))
    , m_loader(new AppLoader(m_body))
    , m_failure(new LoadErrorView([this] { [[maybe_unused]] QCoro::Task<void> again = load(); },
                                  false, m_body))
    , m_tour(new CoachMarkTour(this, QString(ScreenTours::gallery), [this] { return tourSteps(); }))
{
    const st::ProfileMediaStyle &style = st::profileMedia;
    setObjectName(QStringLiteral("galleryManagerSheet"));
    EmptyState::Options empty;
    empty.icon = Glyph::fontGlyph(shared::AppFonts::kIcons, kPictureGlyph);
    empty.title = profile::noPhotoTitle();
    empty.message = profile::noPhotoMessage();
    empty.actionLabel = profile::addPhotoLabel();
    empty.onAction = [this] { [[maybe_unused]] QCoro::Task<void> adding = addPhotos(); };
    m_empty = new EmptyState(std::move(empty), m_body);

    QScrollArea *scroll = sheetScrollArea(m_body);
    m_grid = new QWidget;
    m_gridLayout = new QGridLayout(m_grid);
    m_gridLayout->setContentsMargins(style.gridPadding);
    m_gridLayout->setSpacing(style.tileGap);
    m_gridLayout->setAlignment(Qt::AlignTop);
    scroll->setWidget(m_grid);
    // Pages go in the order loader, failure, empty, grid; render() selects the grid by index 3, so
    // inserting a page earlier would make it show the wrong one.
    m_body->addWidget(m_loader);
    m_body->addWidget(m_failure);
    m_body->addWidget(m_empty);
    m_body->addWidget(scroll);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(style.sheetPadding);
    column->setSpacing(style.sheetGap);
    m_add->setObjectName(QStringLiteral("galleryAdd"));
    m_help->setObjectName(QStringLiteral("galleryHelp"));
    auto *actions = new QWidget(this);
    auto *actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->addWidget(m_help, 0, Qt::AlignVCenter);
    actionRow->addWidget(m_add, 0, Qt::AlignVCenter);
    // sheetHead reports its text column through texts, and the hint is appended under the heading
    // there.
    QVBoxLayout *texts = nullptr;
    QBoxLayout *head = sheetHead(common::salonPhotosLabel(), st::font::appBarTitle,
                                 profile::photosOnPageText(), actions, this, &texts);
    texts->addWidget(m_hint);
    column->addLayout(head);
    m_error->setObjectName(QStringLiteral("galleryError"));
    m_error->setWordWrap(true);
    // Starts hidden; showError shows it only for non-empty text.
    m_error->hide();
    column->addWidget(m_error);
    column->addWidget(m_body, 1);
    m_counter->setObjectName(QStringLiteral("galleryCounter"));
    column->addWidget(m_counter);

    connect(m_add, &QAbstractButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<void> adding = addPhotos(); });
    connect(m_help, &QAbstractButton::clicked, m_tour, &CoachMarkTour::replay);
    // m_loading starts true, so this first render already shows the loader page before the read
    // begins.
    render();
    // The constructor returns while this read is still pending.
    [[maybe_unused]] QCoro::Task<void> first = load();
}

QString GalleryManagerSheet::errorText() const
{
    // isVisibleTo(this) checks the label's own hidden state relative to the sheet, so the error is
    // reported even while the sheet itself is not on screen.
    return m_error->isVisibleTo(this) ? m_error->text() : QString();
}

// Builds the snack-bar text for an addition cut short by the limit, using singular wording when
// added is 1 and plural otherwise; added 3 gives the plural form carrying 3 and the limit.
QString GalleryManagerSheet::partialAdditionText(int added)
{
    const QString n = QString::number(added);
    const QString max = QString::number(kGalleryLimit);
    if (added == 1)
        return pickText(QStringLiteral("Seule ") + n + QStringLiteral(" photo a pu être ajoutée (max ")
                            + max + QStringLiteral(")."),
                        QStringLiteral("Solo se pudo añadir ") + n + QStringLiteral(" foto (máx ")
                            + max + QStringLiteral(")."));
    return pickText(QStringLiteral("Seules ") + n + QStringLiteral(" photos ont pu être ajoutées (max ")
                        + max + QStringLiteral(")."),
                    QStringLiteral("Solo se pudieron añadir ") + n + QStringLiteral(" fotos (máx ")
                        + max + QStringLiteral(")."));
}

// The prefix followed by the names joined with a comma and space, e.g. names a and b give the
// prefix then "a, b".
QString GalleryManagerSheet::failedAdditionText(const QStringList &names)
{
    return profile::notAddedPrefix() + names.join(QStringLiteral(", "));
}

// Every busy change re-renders, which rebuilds the tiles with their badges and drops enabled or
// disabled to match.
void GalleryManagerSheet::setBusy(bool busy)
{
    m_busy = busy;
    render();
}

void GalleryManagerSheet::showError(const QString &text)
{
    m_error->setText(text);
    m_error->setVisible(!text.isEmpty());
}

QList<CoachMarkStep> GalleryManagerSheet::tourSteps()
{
    QList<CoachMarkStep> steps = ScreenTours::steps(ScreenTours::gallery);
    if (!steps.isEmpty())
        steps[0].target = CoachMarkStep::widget(m_add); // hidden at ten pictures: a centred card
    return steps;
}

void GalleryManagerSheet::render()
{
    const st::ProfileMediaStyle &style = st::profileMedia;
    const int count = int(m_images.size());
    // Hidden once the list reaches the limit; addPhotos still checks the room itself because it
    // can also be reached from the empty state or called directly.
    m_add->setVisible(count < kGalleryLimit);
    m_add->setEnabled(!m_busy && !m_loading && !m_loadFailed);
    m_add->setLabel(m_busy ? profile::sendingLabel() : common::addLabel());
    // The reorder hint is shown only when there are at least two pictures to swap.
    m_hint->setVisible(count >= 2);
    m_counter->setText(QString::number(count) + QStringLiteral(" / ") +
                       QString::number(kGalleryLimit) + profile::photosSuffix());
    m_empty->setEnabled(!m_busy);
    // Loading takes precedence over failure and failure over empty; index 3 is the scroll area
    // holding the grid.
    if (m_loading)
        m_body->setCurrentWidget(m_loader);
    else if (m_loadFailed)
        m_body->setCurrentWidget(m_failure);
    else if (count == 0)
        m_body->setCurrentWidget(m_empty);
    else
        m_body->setCurrentIndex(3);

    // deleteLater defers destruction to the event loop, so a tile whose signal led here through
    // setBusy is not destroyed while its own code is still on the stack.
    for (GalleryTile *tile : std::as_const(m_tiles)) {
        tile->hide();
        tile->deleteLater();
    }
    m_tiles.clear();
    // Each tile's index is its position in m_images at this render, and its signals carry that
    // index back to the actions. Tiles fill row by row: with 3 columns, picture 4 goes to row 1,
    // column 1.
    for (int i = 0; i < count; ++i) {
        auto *tile = new GalleryTile(m_images[i], i, m_grid);
        tile->setActionsEnabled(!m_busy);
        connect(tile, &GalleryTile::frameRequested, this,
                [this](int index) { [[maybe_unused]] QCoro::Task<void> t = editFraming(index); });
        connect(tile, &GalleryTile::deleteRequested, this,
                [this](int index) { [[maybe_unused]] QCoro::Task<void> t = deletePhoto(index); });
        connect(tile, &GalleryTile::moveRequested, this, [this](int from, int to) {
            [[maybe_unused]] QCoro::Task<void> t = reorderImages(from, to);
        });
        m_gridLayout->addWidget(tile, i / style.galleryColumns, i % style.galleryColumns);
        m_tiles.append(tile);
    }
    // Equal stretch gives every column the same width, and with square tiles this keeps the grid
    // even.
    for (int c = 0; c < style.galleryColumns; ++c)
        m_gridLayout->setColumnStretch(c, 1);
}

QCoro::Task<void> GalleryManagerSheet::load()
{
    // Refused while an action runs, so a retry cannot replace the list that action is writing.
    if (m_busy)
        co_return;
    QPointer<GalleryManagerSheet> self(this);
    // The flags are set and the loader page shown before the first await.
    m_loading = true;
    m_loadFailed = false;
    render();
    const backend::Outcome<QStringList> images =
        co_await backend::outcomeOf(m_source());
    // The sheet may have been destroyed during the read; self is then null and no member may be
    // touched.
    if (!self)
        co_return;
    m_loading = false;
    if (!images.ok()) {
        logError(QStringLiteral("GalleryManagerSheet._loadImages error"), images.error());
        m_loadFailed = true;
    } else {
        // On failure the previous list is kept, but the failure page covers it until a retry
        // succeeds.
        m_images = images.value();
    }
    render();
    // Offered after a failed load too; the load itself does not wait for it.
    [[maybe_unused]] QCoro::Task<void> tour = m_tour->maybeStart();
}

QCoro::Task<void> GalleryManagerSheet::addPhotos()
{
    if (m_busy || m_loading || m_loadFailed)
        co_return;
    // room is how many more pictures fit; a limit of 10 with 7 held leaves 3, and at 0 the snack
    // bar reports the maximum instead.
    const int room = kGalleryLimit - int(m_images.size());
    if (room <= 0) {
        ui::Presenter(this).showSnackBar(profile::maxPhotosText(), ui::SnackTone::Danger);
        co_return;
    }
    QPointer<GalleryManagerSheet> self(this);
    setBusy(true); // the choice belongs to this addition: nothing else runs meanwhile
    const QList<shared::PickedImage> picked = co_await pickPictures();
    if (!self)
        co_return;
    if (picked.isEmpty()) {
        setBusy(false);
        co_return;
    }
    // Only the first room pictures are sent; cut records that some were dropped, e.g. 5 picked
    // with room 3 sends 3.
    const QList<shared::PickedImage> chosen = shared::firstPictures(picked, room);
    const bool cut = chosen.size() < picked.size();
    // Clears an earlier upload error before the new attempt.
    showError(QString());
    const backend::Outcome<shared::GalleryAddition> added =
        co_await backend::outcomeOf(shared::GalleryService().add(m_images, chosen));
    if (!self)
        co_return;
    if (!added.ok()) {
        logError(QStringLiteral("GalleryManagerSheet._addPhoto error"), added.error());
        showError(uploadErrorText());
        setBusy(false);
        co_return;
    }
    const shared::GalleryAddition &addition = added.value();
    // The count actually added is the growth of the list, so uploads that failed are not counted:
    // 7 held plus 3 chosen with one failing gives 9 - 7 = 2.
    const int count = int(addition.images.size() - m_images.size());
    m_images = addition.images;
    setBusy(false);
    if (!addition.failedNames.isEmpty())
        showError(uploadErrorText() + QLatin1Char('\n') + failedAdditionText(addition.failedNames));
    // The count is announced only when the limit cut the choice, not when uploads alone failed.
    if (cut)
        ui::Presenter(this).showSnackBar(partialAdditionText(count), ui::SnackTone::Neutral);
}

QCoro::Task<void> GalleryManagerSheet::deletePhoto(int index)
{
    // The index is checked against the current list because a tile's index comes from the last
    // render.
    if (m_busy || index < 0 || index >= m_images.size())
        co_return;
    QPointer<GalleryManagerSheet> self(this);
    // Busy stays set during the confirmation, so no other action starts while the question is
    // open.
    setBusy(true);
    const bool sure = co_await confirmDeletion(this, profile::deletePhotoQuestion());
    if (!self)
        co_return;
    if (!sure) {
        setBusy(false);
        co_return;
    }
    const backend::Outcome<QStringList> remaining =
        co_await backend::outcomeOf(shared::GalleryService().remove(m_images, index));
    if (!self)
        co_return;
    if (!remaining.ok()) {
        logError(QStringLiteral("GalleryManagerSheet._deletePhoto error"), remaining.error());
        setBusy(false);
        ui::Presenter(this).showSnackBar(profile::deletionFailedText(), ui::SnackTone::Danger);
        co_return;
    }
    // The list the service returns is stored rather than removing the entry locally.
    m_images = remaining.value();
    setBusy(false);
}

QCoro::Task<void> GalleryManagerSheet::editFraming(int index)
{
    if (m_busy || index < 0 || index >= m_images.size())
        co_return;
    QPointer<GalleryManagerSheet> self(this);
    setBusy(true);
    const QString old = m_images[index];
    const std::optional<shared::ImageAlignment> chosen = co_await PhotoFramingSheet::show(this, old);
    if (!self)
        co_return;
    // A cancelled framing sheet gives no alignment and keeps old; either that or an alignment
    // producing the same link ends without a write.
    const QString framed = chosen ? shared::ImageFocus::withAlignment(old, *chosen) : old;
    if (framed == old) {
        setBusy(false);
        co_return;
    }
    // The change is written from a copy and stored only after the write succeeds, so a failed
    // write leaves the shown list unchanged.
    QStringList images = m_images;
    images[index] = framed;
    const backend::Outcome<void> written =
        co_await backend::outcomeOf(shared::GalleryService().write(images));
    if (!self)
        co_return;
    if (!written.ok()) {
        logError(QStringLiteral("GalleryManagerSheet._editFraming error"), written.error());
        setBusy(false);
        ui::Presenter(this).showSnackBar(uploadErrorText(), ui::SnackTone::Danger);
        co_return;
    }
    m_images = images;
    setBusy(false);
}

QCoro::Task<void> GalleryManagerSheet::reorderImages(int from, int to)
{
    // from == to is a drop onto the same tile; a movedImage result equal to the current list also
    // ends without a write.
    if (m_busy || from == to)
        co_return;
    const QStringList kept = m_images;
    const QStringList moved = shared::movedImage(kept, from, to);
    if (moved == kept)
        co_return;
    QPointer<GalleryManagerSheet> self(this);
    // Unlike the other actions, the new order is shown before the write, and kept restores the
    // previous order if the write fails.
    m_images = moved;
    setBusy(true);
    const backend::Outcome<void> written =
        co_await backend::outcomeOf(shared::GalleryService().write(moved));
    if (!self)
        co_return;
    if (!written.ok()) {
        logError(QStringLiteral("GalleryManagerSheet._reorderImages error"), written.error());
        m_images = kept;
        setBusy(false);
        ui::Presenter(this).showSnackBar(uploadErrorText(), ui::SnackTone::Danger);
        co_return;
    }
    setBusy(false);
}

} // namespace brisq::app::profile
