#pragma once

#include "shared_lib/services/BookingService.h"
#include "shared_lib/sharing/AvailabilityShareChoice.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace brisq::app {

class CoachMarkTour;
struct CoachMarkStep;
class DuruvavButton;
class DuruvavPill;
class FlowLayout;
class LoadErrorView;

// Sharing a day's free slots as images, opened from the agenda: the owner picks whose slots
// (themself or a staff member), then the service; the sheet counts the free slots of that
// choice and previews or shares exactly those slots as images. Slots are offered only for
// services the person performs: a person without any is told so, and a failed read of a staff
// member's services shows its retry; neither offers a slot. The customisation of the images
// opens from here. Tour "shareSheet".
class AvailabilityShareSheet : public QWidget {
    Q_OBJECT
public:
    // Where the count's free slots come from; the default reads them as the export does.
    using SlotReader = std::function<QCoro::Task<shared::AvailableSlotsResult>(
        shared::AvailabilityShareContext, shared::AvailabilityShareChoice)>;
    // Where a staff member's own services come from (legacy maps); the default reads the
    // catalogue.
    using ServicesReader = std::function<QCoro::Task<QVariantList>(QString professionalId)>;
    struct Readers {
        SlotReader slots;
        ServicesReader services;
    };

    explicit AvailabilityShareSheet(shared::AvailabilityShareContext context,
                                    QWidget *opener = nullptr, Readers readers = {},
                                    QWidget *parent = nullptr);

    // Opens the sheet over the opener's overlay area (55 % of its height, 40 % to 90 %).
    static AvailabilityShareSheet *open(QWidget *opener, shared::AvailabilityShareContext context,
                                        Readers readers = {});

    const shared::AvailabilityShareContext &context() const { return m_context; }
    const shared::AvailabilityShareChoice &choice() const { return m_choice; }
    bool isLoading() const { return m_loading; }
    // The free slots of the choice; none while counting, after a failed read, or when the
    // person has no service to offer.
    std::optional<int> slotCount() const { return m_count; }
    // The chosen staff member's services could not be read (the retry shows).
    bool servicesFailed() const { return m_servicesFailed; }

    // A provider ("" or the user's id: themself) or a service ("": all) chosen; the count
    // follows.
    QCoro::Task<void> chooseProvider(QString providerId);
    QCoro::Task<void> chooseService(QString serviceId);
    // Counts the free slots of the current choice.
    QCoro::Task<void> loadSlots();
    // Shows the images in the preview dialog (the sheet stays open).
    QCoro::Task<void> preview();
    // Closes the sheet and shares the images.
    void shareNow();
    // Opens the customisation of the images.
    QCoro::Task<void> openCustomization();

    QList<DuruvavPill *> providerPills() const { return m_providerPills; }
    QList<DuruvavPill *> servicePills() const { return m_servicePills; }
    QLabel *countLine() const { return m_countLine; }
    LoadErrorView *servicesError() const { return m_servicesError; }
    DuruvavButton *customizeButton() const { return m_customize; }
    DuruvavButton *previewButton() const { return m_preview; }
    DuruvavButton *shareButton() const { return m_share; }
    CoachMarkTour *tour() const { return m_tour; }

private:
    void renderProviders();
    void renderServices();
    void renderCount();
    QList<CoachMarkStep> tourSteps();

    shared::AvailabilityShareContext m_context;
    shared::AvailabilityShareChoice m_choice;
    QPointer<QWidget> m_opener;
    SlotReader m_reader;
    ServicesReader m_servicesReader;
    std::optional<int> m_count;
    bool m_loading = true;
    bool m_failed = false;
    quint64 m_generation = 0;         // of the latest count; older answers are dropped
    quint64 m_providerGeneration = 0; // of the latest provider's services read, likewise
    bool m_servicesLoading = false;   // the chosen provider's services are being read
    bool m_servicesFailed = false;    // and that read failed
    QString m_dayLabel;

    QWidget *m_providerBlock = nullptr;
    FlowLayout *m_providerFlow = nullptr;
    FlowLayout *m_serviceFlow = nullptr;
    QList<DuruvavPill *> m_providerPills;
    QList<DuruvavPill *> m_servicePills;
    LoadErrorView *m_servicesError = nullptr;
    QLabel *m_countLine = nullptr;
    DuruvavButton *m_customize = nullptr;
    DuruvavButton *m_preview = nullptr;
    DuruvavButton *m_share = nullptr;
    CoachMarkTour *m_tour = nullptr;
};


} // namespace brisq::app
