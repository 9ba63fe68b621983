/*
 * Shows one notification in full, merging its stored data with the appointment it refers to. The
 * public constructor calls load, which fetches the appointment when the data names one and drives
 * the loading and error states of m_body; preview takes the appointment as given and renders at
 * once, without the service. renderContent builds a whole new scrolled column each time it runs
 * (after loading, and on language or theme changes once m_loaded is set) and hands it to m_body.
 * There are three ways out: the check button awaits markRead and closes only if it succeeds,
 * "Fermer" starts markQuietly without waiting and closes, and back closes without marking.
 */
#include "apps/pro/screens/notifications/NotificationDetailScreen.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/FailureTexts.h"
#include "apps/pro/l10n/RelativeTime.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/notifications/NotificationTexts.h"
#include "apps/pro/navigation/Navigation.h"
#include "apps/pro/screens/notifications/NotificationLook.h"
#include "apps/pro/screens/notifications/NotificationTarget.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/common/LoadStates.h"
#include "apps/pro/widgets/duruvav/DuruvavAvatar.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavContent.h"
#include "apps/pro/widgets/duruvav/DuruvavIconButton.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "apps/pro/widgets/duruvav/SectionRule.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/auth/AuthProvider.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/constants/ProNotificationKeys.h"
#include "shared_lib/utils/Clock.h"
#include "shared_lib/utils/ErrorLog.h"
#include "shared_lib/utils/StoredInstant.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brisq::app {

namespace {

namespace key = shared::tables::pro_notifications::data_key;
namespace notifs = shared::tables::pro_notifications;
namespace appt = shared::tables::appointments;
namespace rules = shared::notifications;
using namespace notifications;

const st::NotificationDetailStyle &detailStyle()
{
    return st::notificationDetail;
}

QString dateText(const QDateTime &when)
{
    return AppLocalizationsX::formatInstant(when, notificationtext::detailDatePattern());
}

// HexArgb keeps the alpha channel, so translucent theme colours stay translucent in the style
// sheet.
QString colorSheet(const QColor &color)
{
    return QStringLiteral("color: %1;").arg(color.name(QColor::HexArgb));
}

// Every label wraps, so long client names, notes and reasons grow the column downward instead of
// being cut off.
QLabel *label(const QString &text, const st::FontStyle &font, const QColor &color,
              QWidget *parent = nullptr)
{
    auto *l = new QLabel(text, parent);
    l->setFont(font.font());
    l->setStyleSheet(colorSheet(color));
    l->setWordWrap(true);
    return l;
}

// What the page shows: the appointment's values first, the notification's after them.
struct Shown {
    QString clientName;
    QString service;
    std::optional<QDateTime> date;
    QString notes;
    QString status;
};

// pick asks appointmentOrNotification for each field, passing both the appointment key and the
// notification data key, so each Shown field comes from one lookup rule.
Shown shownOf(const QVariantMap &data, const std::optional<QVariantMap> &appointment)
{
    auto pick = [&](QLatin1StringView apptKey, QLatin1StringView dataKey) {
        return rules::appointmentOrNotification(appointment, apptKey, data, dataKey);
    };
    Shown shown;
    shown.clientName = pick(key::clientName, key::clientName).toString();
    // A null client value is replaced by the localised unknown-client label rather than shown
    // empty.
    if (pick(key::clientName, key::clientName).isNull())
        shown.clientName = common::unknownClientLabel();
    // The service is looked up in three places in turn: the appointment or the data's serviceName,
    // then the data's plain service key. Only when all three are null is an em dash shown.
    QVariant service = pick(appt::legacy::service, key::serviceName);
    if (service.isNull())
        service = data.value(key::service);
    shown.service = service.isNull() ? QStringLiteral("—") : service.toString();
    shown.date = shared::storedInstant(pick(appt::legacy::date, key::date));
    shown.notes = pick(key::notes, key::notes).toString();
    // The status comes only from the appointment. Without one it is the literal "unknown", which
    // statusLabel and statusColor then receive.
    const QVariant status = appointment ? appointment->value(appt::col::status) : QVariant();
    shown.status = status.isNull() ? QStringLiteral("unknown") : status.toString();
    return shown;
}

// A box in a surface colour with a half-transparent border of the matching colour.
class NoticeBox : public QWidget {
public:
    // fill and edge are members of AppThemeColors reached through colors.*, so each paint reads
    // the colour of the theme in force.
    NoticeBox(ColorRole fill, ColorRole edge, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_fill(fill)
        , m_edge(edge)
    {
        setObjectName(QStringLiteral("notificationNoticeBox"));
        auto *layout = new QVBoxLayout(this);
        const int pad = detailStyle().boxPadding;
        layout->setContentsMargins(pad, pad, pad, pad);
        layout->setSpacing(detailStyle().noteGap);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeColors &colors = AppThemeColors::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The border uses the edge colour at the style's box alpha, which gives the
        // half-transparent outline over the filled box.
        p.setPen(QPen(kit::withAlpha(colors.*m_edge, detailStyle().boxBorderAlpha), 1));
        p.setBrush(colors.*m_fill);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), detailStyle().boxRadius,
                          detailStyle().boxRadius);
    }

private:
    ColorRole m_fill;
    ColorRole m_edge;
};

// The kind's icon on a tile of its colour.
class KindTile : public QWidget {
public:
    KindTile(KitIcon icon, ColorRole accent, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_icon(icon)
        , m_accent(accent)
    {
        setFixedSize(detailStyle().tile, detailStyle().tile);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QColor accent = AppThemeColors::of(this).*m_accent;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kit::withAlpha(accent, detailStyle().tileAlpha));
        p.drawRoundedRect(rect(), detailStyle().tileRadius, detailStyle().tileRadius);
        const double inset = (detailStyle().tile - detailStyle().icon) / 2.0;
        paintKitIcon(p, m_icon, QRectF(rect()).adjusted(inset, inset, -inset, -inset), accent);
    }

private:
    KitIcon m_icon;
    ColorRole m_accent;
};

// A row the whole of which is tappable; what it shows is its layout's.
class TappableRow : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;

protected:
    // Painting nothing leaves the look to the row's child widgets, while the button base makes a
    // click anywhere in the row emit clicked.
    void paintEvent(QPaintEvent *) override {}
};

// An information row: the icon, then the label over the value.
QWidget *infoRow(KitIcon icon, const QString &name, const QString &value, const QColor &color)
{
    // Colours are read when the row is built, without a widget; a theme change is picked up
    // because renderContent rebuilds every row.
    const AppThemeColors &colors = AppThemeColors::of();
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(QMargins());
    layout->setSpacing(detailStyle().rowGap);
    auto *glyph = new QLabel;
    glyph->setPixmap(Glyph(icon).toIcon(colors.textSecondary, detailStyle().rowIcon)
                         .pixmap(detailStyle().rowIcon, detailStyle().rowIcon));
    layout->addWidget(glyph, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(label(name, detailStyle().rowLabel, colors.textSecondary));
    texts->addWidget(label(value, detailStyle().rowValue, color));
    layout->addLayout(texts, 1);
    return row;
}

// The read mark "Fermer" sends: nobody waits for it; a failure is only logged.
QCoro::Task<void> markQuietly(shared::ProNotificationsService service, QString id)
{
    // The service and id are held by value in the coroutine, and it never touches the screen, so
    // the screen can be popped before the call finishes.
    const backend::Outcome<void> marked = co_await backend::outcomeOf(service.markRead(id));
    if (!marked.ok())
        logError(QStringLiteral("NotificationDetail.close"), marked.error());
}

} // namespace

NotificationDetailScreen::NotificationDetailScreen(QString notificationId,
                                                   QVariantMap notificationData, QWidget *parent)
    : NotificationDetailScreen(std::move(notificationId), std::move(notificationData),
                               std::nullopt, parent)
{
}

NotificationDetailScreen *NotificationDetailScreen::preview(QString notificationId,
                                                            QVariantMap notificationData,
                                                            std::optional<QVariantMap> appointment,
                                                            QWidget *parent)
{
    return new NotificationDetailScreen(std::move(notificationId), std::move(notificationData),
                                        Given{std::move(appointment)}, parent);
}

// m_read comes from the stored data, and the check button is hidden for a notification that is
// already read.
NotificationDetailScreen::NotificationDetailScreen(QString notificationId,
                                                   QVariantMap notificationData,
                                                   std::optional<Given> given, QWidget *parent)
    : QWidget(parent)
    , m_id(std::move(notificationId))
    , m_data(std::move(notificationData))
    , m_read(rules::storedAsRead(m_data))
    , m_title(new QLabel(this))
    , m_markRead(new DuruvavIconButton(KitIcon::Check, QString(), this))
    , m_body(new LoadStates([this] { load(); }, false, this))
{
    setObjectName(QStringLiteral("NotificationDetailScreen"));
    auto *back = new DuruvavIconButton(KitIcon::ArrowBack, QString(), this);
    back->setObjectName(QStringLiteral("notificationDetailBack"));
    connect(back, &QAbstractButton::clicked, this, &NotificationDetailScreen::close);
    m_markRead->setObjectName(QStringLiteral("notificationMarkRead"));
    m_markRead->setVisible(!m_read);
    connect(m_markRead, &QAbstractButton::clicked, this, [this] { markReadAndClose(); });
    m_title->setObjectName(QStringLiteral("notificationDetailTitle"));

    auto *bar = new QHBoxLayout;
    bar->setSpacing(detailStyle().clientGap);
    bar->addWidget(back);
    bar->addWidget(m_title, 1);
    bar->addWidget(m_markRead);
    m_body->errorView()->setObjectName(QStringLiteral("notificationDetailError"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(detailStyle().padding);
    layout->setSpacing(detailStyle().clientGap);
    layout->addLayout(bar);
    layout->addWidget(m_body, 1);

    // The title does not need loaded data and is refreshed every time; the content is rebuilt only
    // once loaded, so a language change during loading builds nothing early.
    AppLocalizationsX::onLanguageChanged(this, [this, back] {
        back->setToolTip(common::titleBarBackLabel());
        m_markRead->setToolTip(notificationtext::markAsReadLabel());
        m_markRead->setAccessibleName(m_markRead->toolTip());
        renderTitle();
        if (m_loaded)
            renderContent();
    });
    kit::onThemeChanged(this, [this] {
        if (m_loaded)
            renderContent();
    });
    // Without given, data is fetched. With given, its appointment (possibly none) is used as is
    // and the service is never called.
    if (!given) {
        load();
        return;
    }
    m_appointment = given->appointment;
    m_loaded = true;
    renderContent();
}

QCoro::Task<void> NotificationDetailScreen::load()
{
    // The screen can be destroyed while awaiting, so self is checked after the await before any
    // member is touched.
    QPointer<NotificationDetailScreen> self(this);
    m_body->showLoading();
    const QString appointmentId = m_data.value(key::appointmentId).toString();
    std::optional<QVariantMap> appointment;
    // With no appointment id, no fetch happens and the page renders from the notification data
    // alone; a fetch that succeeds with no appointment does the same.
    if (!appointmentId.isEmpty()) {
        const backend::Outcome<std::optional<QVariantMap>> read =
            co_await backend::outcomeOf(m_service.appointment(appointmentId));
        if (!self)
            co_return;
        // On failure m_loaded stays false, so language and theme changes leave the error view in
        // place until a retry succeeds.
        if (!read.ok()) {
            logError(QStringLiteral("Détail notification : erreur chargement RDV"), read.error());
            m_body->showError();
            co_return;
        }
        appointment = read.value();
    }
    m_appointment = appointment;
    m_loaded = true;
    renderContent();
}

void NotificationDetailScreen::renderTitle()
{
    m_title->setText(detailLook(rules::detailKindOf(m_data)).label);
    m_title->setFont(detailStyle().title.font());
}

void NotificationDetailScreen::renderContent()
{
    const st::NotificationDetailStyle &s = detailStyle();
    const AppThemeColors &colors = AppThemeColors::of(this);
    const Shown shown = shownOf(m_data, m_appointment);
    const KindLook look = detailLook(rules::detailKindOf(m_data));
    const QString kind = m_data.value(notifs::col::type).toString();

    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("notificationDetailContent"));
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(QMargins());
    layout->setSpacing(0);

    // The client row appears only when clientTargetOf yields a record; tapping it shows that
    // client's workspace page.
    if (const std::optional<to::ClientRecord> client = clientTargetOf(m_data, m_appointment)) {
        auto *row = new TappableRow;
        row->setCursor(Qt::PointingHandCursor);
        row->setObjectName(QStringLiteral("notificationClientRow"));
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(QMargins());
        rowLayout->setSpacing(s.clientGap);
        rowLayout->addWidget(new DuruvavAvatar(client->clientId, shown.clientName, s.avatar));
        auto *names = new QVBoxLayout;
        names->addWidget(label(shown.clientName, s.clientName, colors.textPrimary));
        names->addWidget(
            label(notificationtext::seeClientRecordLabel(), s.clientLink, colors.skyText));
        rowLayout->addLayout(names, 1);
        connect(row, &QAbstractButton::clicked, this,
                [this, target = *client] { navigation::show(this, to::WorkspaceClient{target}); });
        layout->addWidget(row);
        layout->addSpacing(s.blockGap);
    }

    // The cancellation box needs a client cancellation, a loaded appointment and a note that is
    // not blank after trimming.
    if (kind == notifs::type::appointment_cancelled_by_client && m_appointment) {
        const QString note =
            m_appointment->value(QStringLiteral("cancellationNote")).toString().trimmed();
        if (!note.isEmpty()) {
            auto *box = new NoticeBox(&AppThemeColors::dangerContainer, &AppThemeColors::danger);
            box->layout()->addWidget(
                label(notificationtext::cancellationReasonLabel(), s.boxTitle, colors.danger));
            box->layout()->addWidget(label(note, s.boxText, colors.textPrimary));
            layout->addWidget(box);
            layout->addSpacing(s.blockGap);
        }
    }

    // A reschedule answer counts as accepted only when the detail kind is RequestAccepted;
    // anything else gets the refused text and the danger colours. The proposed date and service
    // lines are added only when present.
    if (kind == notifs::type::reschedule_request_response) {
        const bool accepted = rules::detailKindOf(m_data) == DetailKind::RequestAccepted;
        auto *box = new NoticeBox(
            accepted ? &AppThemeColors::successContainer : &AppThemeColors::dangerContainer,
            accepted ? &AppThemeColors::success : &AppThemeColors::danger);
        box->layout()->addWidget(label(accepted ? notificationtext::changeAcceptedText()
                                                : notificationtext::changeRefusedText(),
                                       s.boxTitle, accepted ? colors.success : colors.danger));
        if (const std::optional<QDateTime> proposed =
                shared::storedInstant(m_data.value(key::proposedDate)))
            box->layout()->addWidget(
                label(notificationtext::proposedDatePrefix() + dateText(*proposed), s.boxText,
                      colors.textPrimary));
        const QString proposedService = m_data.value(key::proposedService).toString();
        if (!proposedService.isEmpty())
            box->layout()->addWidget(
                label(notificationtext::proposedServicePrefix() + proposedService, s.boxText,
                      colors.textPrimary));
        layout->addWidget(box);
        layout->addSpacing(s.blockGap);
    }

    auto *header = new QHBoxLayout;
    header->setSpacing(s.clientGap);
    header->addWidget(new KindTile(look.icon, look.accent), 0, Qt::AlignTop);
    auto *headerTexts = new QVBoxLayout;
    headerTexts->setSpacing(2);
    QLabel *kindTitle = label(look.label, s.kindTitle, colors.textPrimary);
    kindTitle->setObjectName(QStringLiteral("notificationKindTitle"));
    headerTexts->addWidget(kindTitle);
    // As on the card, an unreadable creation time falls back to now.
    const QDateTime created =
        shared::storedInstant(m_data.value(notifs::legacy_key::createdAt)).value_or(nowUtc());
    headerTexts->addWidget(label(relativeTimeFromNow(created), s.time, colors.textSecondary));
    header->addLayout(headerTexts, 1);
    layout->addLayout(header);
    layout->addSpacing(s.blockGap);

    layout->addWidget(
        infoRow(KitIcon::Person, common::clientLabel(), shown.clientName, colors.textPrimary));
    layout->addSpacing(s.rowSpacing);
    layout->addWidget(
        infoRow(KitIcon::Star, common::serviceLabel(), shown.service, colors.textPrimary));
    layout->addSpacing(s.rowSpacing);
    // The date row and the spacing after it appear only when a date was parsed; the client,
    // service and status rows are always shown.
    if (shown.date) {
        layout->addWidget(infoRow(KitIcon::Calendar, notificationtext::dateAndTimeLabel(),
                                  dateText(*shown.date), colors.textPrimary));
        layout->addSpacing(s.rowSpacing);
    }
    // statusColor returns a member of AppThemeColors, applied with .* to the current colours.
    QWidget *status = infoRow(KitIcon::Info, notificationtext::statusRowLabel(),
                              statusLabel(shown.status), colors.*statusColor(shown.status));
    status->setObjectName(QStringLiteral("notificationStatusRow"));
    layout->addWidget(status);

    if (!shown.notes.isEmpty()) {
        layout->addSpacing(s.blockGap);
        layout->addWidget(new SectionRule(notificationtext::notesHeading()));
        layout->addSpacing(s.noteGap);
        // Notes are wrapped in guillemets and set in italics by copying the label's font and
        // changing only its slant.
        QLabel *notes = label(QStringLiteral("«") + shown.notes + QStringLiteral("»"), s.notes,
                              colors.textPrimary);
        QFont italic = notes->font();
        italic.setItalic(true);
        notes->setFont(italic);
        layout->addWidget(notes);
    }

    layout->addSpacing(s.blockGap);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(s.buttonGap);
    // "See in calendar" appears only when agendaTargetOf yields a day; the close button is always
    // there.
    if (const std::optional<to::AgendaDay> agenda = agendaTargetOf(m_data, m_appointment)) {
        auto *calendar = new DuruvavButton(st::actionButton, KitIcon::Calendar,
                                           notificationtext::seeInCalendarLabel());
        calendar->setObjectName(QStringLiteral("notificationOpenAgenda"));
        connect(calendar, &QAbstractButton::clicked, this,
                [this, target = *agenda] { navigation::show(this, target); });
        buttons->addWidget(calendar);
    }
    auto *closeButton = new DuruvavButton(st::ghostButton, KitIcon::Close, common::closeLabel());
    closeButton->setObjectName(QStringLiteral("notificationDetailClose"));
    connect(closeButton, &QAbstractButton::clicked, this,
            &NotificationDetailScreen::closeAfterMarking);
    buttons->addWidget(closeButton);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addSpacing(s.end);
    layout->addStretch();

    // With the horizontal scrollbar off and a resizable widget, the column follows the viewport
    // width, so the wrapping labels break lines instead of scrolling sideways.
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("notificationDetailScroll"));
    scroll->setWidget(new DuruvavContent(column));
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    m_body->setContent(scroll);
    m_body->showContent();
}

QCoro::Task<void> NotificationDetailScreen::markReadAndClose()
{
    // With no signed-in user the button does nothing and the page stays open.
    if (shared::AuthProvider::instance().currentUserId().isEmpty())
        co_return;
    QPointer<NotificationDetailScreen> self(this);
    const backend::Outcome<void> marked = co_await backend::outcomeOf(m_service.markRead(m_id));
    if (!self)
        co_return;
    // On failure the page stays open, and the snack bar shows the error prefix followed by the
    // failure reason.
    if (!marked.ok()) {
        // The page stays open, and says why.
        logError(QStringLiteral("NotificationDetail.markAsRead"), marked.error());
        ui::Presenter(this).showSnackBar(common::errorPrefix() + failureReason(marked.error()),
                                         ui::SnackTone::Danger);
        co_return;
    }
    close();
}

void NotificationDetailScreen::closeAfterMarking()
{
    // Marking happens only for an unread notification with a signed-in user, and it is not
    // awaited: the page closes right away whatever the outcome.
    if (!m_read && !shared::AuthProvider::instance().currentUserId().isEmpty())
        markQuietly(m_service, m_id);
    close();
}

void NotificationDetailScreen::close()
{
    // Without a navigator above the screen (a preview shown outside one), close does nothing.
    if (ui::Navigator *navigator = ui::Navigator::of(this))
        navigator->pop();
}

void NotificationDetailScreen::paintEvent(QPaintEvent *)
{
    // The whole screen is filled with the theme background, since nothing else paints behind its
    // children.
    QPainter(this).fillRect(rect(), AppThemeColors::of(this).background);
}

} // namespace brisq::app
