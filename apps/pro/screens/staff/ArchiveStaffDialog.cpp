/*
 * Runs the dialog that archives one staff member. The constructor fills any empty Source function
 * with a StaffService call and starts load(), which fetches the member's upcoming appointments and
 * the salon's other people. A stacked layout switches between a loader, a retryable error view and
 * the content. renderContent() rebuilds the content from scratch whenever the choice, the busy
 * flag or the clash list changes. confirm() sends the member id with assignee(), then either lists
 * the returned clashes in place or answers true. Cancel answers false.
 */
#include "apps/pro/screens/staff/ArchiveStaffDialog.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/staff/StaffTexts.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/common/AppDropdownField.h"
#include "apps/pro/widgets/common/AppLoader.h"
#include "apps/pro/widgets/common/LayoutClearing.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/common/SheetError.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/common/VariantButton.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace brisq::app::staff {

namespace pros = shared::tables::professionals;

namespace {

// Default Source functions: each one forwards its arguments to the StaffService singleton.
QCoro::Task<QVariantList> appointmentsFromServices(QString memberId)
{
    return shared::StaffService::instance().futureAppointments(std::move(memberId));
}

QCoro::Task<QVariantList> peopleFromServices(QString salonId, QString excludedId)
{
    return shared::StaffService::instance().reassignmentCandidates(std::move(salonId),
                                                                    std::move(excludedId));
}

QCoro::Task<shared::ArchiveOutcome> archiveThroughServices(QString memberId,
                                                           std::optional<QString> assignee)
{
    return shared::StaffService::instance().archive(std::move(memberId), std::move(assignee));
}

// Dropdown text for one candidate: the fullName entry, or the generic unknown label when that is
// empty. The owner suffix is appended when the role column equals the owner role.
QString personLabel(const QVariantMap &person)
{
    QString name = person.value(QStringLiteral("fullName")).toString();
    if (name.isEmpty())
        name = common::unknownLabel();
    if (person.value(pros::col::role).toString() == pros::role::owner)
        name += staff::ownerSuffix();
    return name;
}

// One line of the clash list: the formatted date, then the service and client names, each only
// when non-empty, joined by " · " after a bullet. With an empty client name the line holds just
// the bullet, the date and the service.
QString clashLine(const shared::ArchiveClash &clash)
{
    QStringList parts{
        AppLocalizationsX::formatInstant(clash.date, QStringLiteral("EEE d MMM, HH:mm"))};
    for (const QString &part : {clash.serviceName, clash.clientName}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    return QStringLiteral("• ") + parts.join(QStringLiteral(" · "));
}

// The tinted box holding the calendar icon and the count.
class CountBox : public QWidget {
public:
    CountBox(const QString &text, QWidget *parent)
        : QWidget(parent)
    {
        const st::StaffStyle &style = st::staff;
        auto *row = new QHBoxLayout(this);
        // The left margin leaves room for the icon that paintEvent draws at countPadding.left().
        // The icon is 1.5 × textGap wide and the text starts 2 × textGap past that edge. With
        // textGap 8 the icon spans 12 px and the text begins 16 px in, leaving a 4 px gap.
        row->setContentsMargins(style.countPadding.left() + style.textGap + style.textGap,
                                style.countPadding.top(), style.countPadding.right(),
                                style.countPadding.bottom());
        QLabel *count = themedLabel(text, st::font::bodyStrong, &AppThemeColors::ink, this);
        count->setObjectName(QStringLiteral("archiveCount"));
        row->addWidget(count, 1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const st::StaffStyle &style = st::staff;
        const AppThemeColors &colors = AppThemeColors::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.accentWash);
        painter.drawRoundedRect(rect(), style.countRadius, style.countRadius);
        const qreal icon = style.textGap + style.textGap / 2.0;
        paintKitIcon(painter, KitIcon::Calendar,
                     QRectF(style.countPadding.left(), (height() - icon) / 2, icon, icon),
                     colors.accent);
    }
};

} // namespace

ArchiveStaffDialog::ArchiveStaffDialog(QString memberId, QString name, QString salonId,
                                       Source source, QWidget *parent)
    : QWidget(parent)
    , m_memberId(std::move(memberId))
    , m_name(std::move(name))
    , m_salonId(std::move(salonId))
    , m_source(std::move(source))
    , m_pages(new QStackedLayout)
    , m_content(new QWidget(this))
    , m_contentColumn(new QVBoxLayout(m_content))
    , m_buttons(new QWidget(this))
    , m_cancel(variantButton(common::cancelLabel(), ButtonVariant::Text, m_buttons))
    , m_confirm(variantButton(common::confirmLabel(), ButtonVariant::Danger, m_buttons))
{
    // Only empty functions are replaced, so a caller may override any one of the three and keep
    // the service for the others.
    if (!m_source.appointments)
        m_source.appointments = &appointmentsFromServices;
    if (!m_source.people)
        m_source.people = &peopleFromServices;
    if (!m_source.archive)
        m_source.archive = &archiveThroughServices;
    const st::StaffStyle &style = st::staff;
    setObjectName(QStringLiteral("archiveStaffDialog"));
    setMinimumWidth(style.dialogWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(style.dialogPadding);
    column->setSpacing(style.dialogGap);
    QLabel *title = themedLabel(staff::archiveQuestion().arg(m_name), st::font::cardTitle,
                                &AppThemeColors::ink, this);
    title->setObjectName(QStringLiteral("archiveTitle"));
    title->setWordWrap(true);
    column->addWidget(title);

    auto *loading = new QWidget(this);
    loading->setFixedHeight(style.loadingHeight);
    auto *loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addWidget(new AppLoader, 0, Qt::AlignCenter);
    // Retrying calls load() again, which moves the pages back to the loader before fetching.
    auto *failed = new LoadErrorView([this] { [[maybe_unused]] QCoro::Task<void> again = load(); },
                                     true, this);
    failed->setObjectName(QStringLiteral("archiveLoadError"));
    m_contentColumn->setContentsMargins(0, 0, 0, 0);
    m_contentColumn->setSpacing(style.dialogGap);
    // The pages are added in the order of the State enum (Loading, LoadFailed, Loaded) because
    // setState uses the enum value as the page index. Reordering either one breaks that mapping.
    m_pages->addWidget(loading);
    m_pages->addWidget(failed);
    m_pages->addWidget(m_content);
    column->addLayout(m_pages);

    auto *buttons = new QHBoxLayout(m_buttons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    m_cancel->setObjectName(QStringLiteral("archiveCancel"));
    m_confirm->setObjectName(QStringLiteral("archiveConfirm"));
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_confirm);
    column->addWidget(m_buttons);
    connect(m_cancel, &QPushButton::clicked, this, [this] { finish(false); });
    connect(m_confirm, &QPushButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<void> archiving = confirm(); });
    setState(State::Loading);
    [[maybe_unused]] QCoro::Task<void> loadingTask = load();
}

QCoro::Task<bool> ArchiveStaffDialog::run(QWidget *context, QString memberId, QString name,
                                          QString salonId, Source source)
{
    // The dialog is created without a parent and handed to the presenter as a non-dismissible
    // dialog. finish() gives the layer a bool, which is read back here with toBool().
    auto *dialog = new ArchiveStaffDialog(std::move(memberId), std::move(name), std::move(salonId),
                                          std::move(source));
    ui::DialogOptions options;
    options.dismissible = false;
    options.minWidth = st::staff.dialogWidth;
    const QVariant answer = co_await ui::Presenter(context).showDialog(dialog, options);
    co_return answer.toBool();
}

QString ArchiveStaffDialog::countText(int count)
{
    // The singular text is used only for exactly one. Every other count, zero included, takes the
    // plural form with the count filled in; for example, 3 gives manyUpcomingText() with 3
    // inserted.
    if (count == 1)
        return staff::oneUpcomingText();
    return staff::manyUpcomingText().arg(count);
}

std::optional<QString> ArchiveStaffDialog::assignee() const
{
    // No assignee when cancelling everything or when nothing is selected. load() leaves nothing
    // selected only when the candidate list is empty.
    if (m_cancelAll || m_selected.isEmpty())
        return std::nullopt;
    return m_selected;
}

void ArchiveStaffDialog::setState(State state)
{
    m_state = state;
    m_pages->setCurrentIndex(static_cast<int>(state));
    m_buttons->setVisible(state == State::Loaded);
}

QCoro::Task<void> ArchiveStaffDialog::load()
{
    // The dialog can be deleted while the reads are awaited, so the guard is checked before any
    // member is touched.
    QPointer<ArchiveStaffDialog> self(this);
    setState(State::Loading);
    // Both reads run at once.
    QCoro::Task<QVariantList> appointments = m_source.appointments(m_memberId);
    QCoro::Task<QVariantList> people = m_source.people(m_salonId, m_memberId);
    const backend::Outcome<QVariantList> appointmentRows =
        co_await backend::outcomeOf(std::move(appointments));
    const backend::Outcome<QVariantList> peopleRows = co_await backend::outcomeOf(std::move(people));
    if (!self)
        co_return;
    // Either failure fails the whole load. The logged error is the appointments' error when that
    // read failed, otherwise the people's.
    if (!appointmentRows.ok() || !peopleRows.ok()) {
        logError(QStringLiteral("Archivage employé : erreur chargement"),
                 appointmentRows.ok() ? peopleRows.error() : appointmentRows.error());
        setState(State::LoadFailed);
        co_return;
    }
    m_appointments = appointmentRows.value();
    m_people = peopleRows.value();
    // With no candidate, cancelling all is the only possible choice. Otherwise the first
    // candidate's id is preselected and reassigning is the default.
    m_cancelAll = m_people.isEmpty();
    m_selected = m_people.isEmpty()
                     ? QString()
                     : m_people.first().toMap().value(pros::col::id).toString();
    // A fresh load drops clashes from an earlier confirm, since they belonged to the old data.
    m_clashes.clear();
    renderContent();
    setState(State::Loaded);
}

void ArchiveStaffDialog::renderContent()
{
    // The whole column is rebuilt, so the pointers to the previous radio buttons and dropdown are
    // reset first. buildChoices sets again only the ones it creates.
    clearLayout(m_contentColumn);
    m_peopleField = nullptr;
    m_reassignChoice = nullptr;
    m_cancelChoice = nullptr;
    // With no upcoming appointments there is nothing to reassign or cancel, so only a note is
    // shown.
    if (m_appointments.isEmpty()) {
        QLabel *none = noteLabel(staff::nothingUpcomingText().arg(m_name), m_content);
        none->setObjectName(QStringLiteral("archiveNothingAhead"));
        m_contentColumn->addWidget(none);
        return;
    }
    m_contentColumn->addWidget(new CountBox(countText(int(m_appointments.size())), m_content));
    m_contentColumn->addWidget(themedLabel(staff::upcomingChoiceHeading(), st::font::bodyStrong,
                                           &AppThemeColors::ink, m_content));
    m_contentColumn->addWidget(buildChoices(m_content));
    if (!m_clashes.isEmpty()) {
        QStringList lines{staff::reassignBusyText()};
        for (const shared::ArchiveClash &clash : m_clashes)
            lines.append(clashLine(clash));
        auto *clashes = new SheetError(lines.join(QLatin1Char('\n')), m_content);
        clashes->setObjectName(QStringLiteral("archiveClashes"));
        m_contentColumn->addWidget(clashes);
    }
}

QWidget *ArchiveStaffDialog::buildChoices(QWidget *parent)
{
    const st::StaffStyle &style = st::staff;
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    // The reassign option appears only when there is someone to reassign to, and its dropdown only
    // while that option is chosen. Every control is disabled while an archive request is in
    // flight.
    if (!m_people.isEmpty()) {
        m_reassignChoice = new QRadioButton(staff::reassignToLabel(), box);
        m_reassignChoice->setObjectName(QStringLiteral("archiveReassign"));
        m_reassignChoice->setChecked(!m_cancelAll);
        m_reassignChoice->setEnabled(!m_busy);
        connect(m_reassignChoice, &QRadioButton::clicked, this,
                [this] { chooseCancelAll(false); });
        column->addWidget(m_reassignChoice);
        if (!m_cancelAll) {
            AppDropdownField::Options people;
            for (const QVariant &person : m_people) {
                const QVariantMap map = person.toMap();
                people.entries.append({map.value(pros::col::id), personLabel(map)});
            }
            people.value = QVariant(m_selected);
            // Picking in the dropdown only stores the id; unlike chooseCancelAll, it neither
            // rebuilds the content nor clears clashes.
            people.onChanged = [this](const QVariant &value) { m_selected = value.toString(); };
            m_peopleField = new AppDropdownField(people, box);
            m_peopleField->setObjectName(QStringLiteral("archivePeople"));
            m_peopleField->setEnabled(!m_busy);
            auto *indented = new QHBoxLayout;
            indented->setContentsMargins(style.choiceIndent, 0, 0, 0);
            indented->addWidget(m_peopleField);
            column->addLayout(indented);
        }
    }
    m_cancelChoice = new QRadioButton(staff::cancelAllLabel(), box);
    m_cancelChoice->setObjectName(QStringLiteral("archiveCancelAll"));
    m_cancelChoice->setChecked(m_cancelAll);
    m_cancelChoice->setEnabled(!m_busy);
    connect(m_cancelChoice, &QRadioButton::clicked, this, [this] { chooseCancelAll(true); });
    column->addWidget(m_cancelChoice);
    auto *subtitle = new QHBoxLayout;
    subtitle->setContentsMargins(style.choiceIndent, 0, 0, 0);
    subtitle->addWidget(noteLabel(staff::clientsNotifiedText(), box));
    column->addLayout(subtitle);
    return box;
}

void ArchiveStaffDialog::chooseCancelAll(bool cancelAll)
{
    // Ignored while a request runs. A switch to reassigning is refused when there is no candidate,
    // which keeps m_cancelAll true in that case.
    if (m_busy || (!cancelAll && m_people.isEmpty()))
        return;
    m_cancelAll = cancelAll;
    m_clashes.clear(); // they were the answer for the other choice
    renderContent();
}

void ArchiveStaffDialog::chooseAssignee(const QString &personId)
{
    if (m_busy)
        return;
    m_selected = personId;
    // The dropdown exists only while reassigning is shown, so the id is stored even when there is
    // no field to update.
    if (m_peopleField)
        m_peopleField->setValue(QVariant(personId));
}

QCoro::Task<void> ArchiveStaffDialog::confirm()
{
    if (m_busy || m_state != State::Loaded)
        co_return;
    QPointer<ArchiveStaffDialog> self(this);
    m_busy = true;
    // The label is kept so it can be restored after the request. The rebuild below redraws the
    // choices disabled because m_busy is now true.
    const QString confirmLabel = m_confirm->text();
    m_confirm->setText(QStringLiteral("…"));
    m_confirm->setEnabled(false);
    m_cancel->setEnabled(false);
    renderContent();
    const backend::Outcome<shared::ArchiveOutcome> done =
        co_await backend::outcomeOf(m_source.archive(m_memberId, assignee()));
    if (!self)
        co_return;
    m_busy = false;
    m_confirm->setText(confirmLabel);
    m_confirm->setEnabled(true);
    m_cancel->setEnabled(true);
    // A failed request leaves the dialog open with the choices re-enabled and reports the error in
    // a danger snack bar.
    if (!done.ok()) {
        logError(QStringLiteral("Archivage employé : erreur"), done.error());
        renderContent();
        ui::Presenter(this).showSnackBar(common::errorPrefix() + failureText(done.error()),
                                         ui::SnackTone::Danger);
        co_return;
    }
    // A refused archive writes nothing. The returned clashes are kept and shown so another person,
    // or cancelling all, can be chosen.
    if (!done.value().archived) {
        m_clashes = done.value().clashes;
        renderContent();
        co_return;
    }
    finish(true);
}

void ArchiveStaffDialog::finish(bool archived)
{
    // Answers the dialog through its layer; with no layer around it, the call does nothing.
    if (ui::Layer *layer = ui::Layer::of(this))
        layer->finish(QVariant(archived));
}

} // namespace brisq::app::staff
