/*
 * Builds the read-only side panel for one appointment in a single pass of the constructor. Inside
 * a scroll area, one column holds, from top to bottom: a heading with a close button, the start
 * time and an end-and-duration line, status and optional badges, and the client row. Below these
 * come fact rows for service, provider and price between divider lines, then an optional deposit
 * box, an optional private note and a full-width open button. The helpers above build the
 * dividers, fact rows and deposit box. The panel keeps only the appointment id, so showing new
 * data takes a new panel.
 */
#include "apps/pro/screens/calendar/AgendaDetailPanel.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/calendar/AgendaTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/common/CardBox.h"
#include "apps/pro/widgets/common/CardText.h"
#include "apps/pro/widgets/duruvav/DurationText.h"
#include "apps/pro/widgets/duruvav/DuruvavAvatar.h"
#include "apps/pro/widgets/duruvav/DuruvavBadge.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/FlowLayout.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "apps/pro/widgets/duruvav/SectionRule.h"
#include "shared_lib/booking/AppointmentDetails.h"
#include "shared_lib/constants/BookingTables.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brisq::app {

namespace {

namespace appt = shared::tables::appointments;
const st::AgendaStyle &s = st::agenda;

// A line across the panel.
QWidget *line(QWidget *parent)
{
    auto *rule = new CardBox(&AppThemeColors::divider, KitColor(), 0, 0, 0, parent);
    rule->setFixedHeight(s.rule);
    return rule;
}

// One fact: the label upper-cased at the left, the value at the right.
QWidget *factRow(const QString &label, QWidget *value, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, s.factPaddingV, 0, s.factPaddingV);
    QLabel *name = cardText(kit::labelText(label), s.factLabel, &AppThemeColors::textSecondary, row);
    name->setWordWrap(false);
    line->addWidget(name);
    line->addStretch(1);
    value->setParent(row);
    line->addWidget(value);
    return row;
}

// Created without a parent: factRow or the deposit row's layout takes it. It is right-aligned and
// unwrapped so values sit against the right edge.
QLabel *valueText(const QString &text, const st::FontStyle &font)
{
    QLabel *value = cardText(text, font, &AppThemeColors::textPrimary);
    value->setWordWrap(false);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return value;
}

// The deposit: its label with a check (filled once validated) and the amount, in a tinted box.
QWidget *depositBox(const QVariantMap &appointment, double amount, QWidget *parent)
{
    const bool validated =
        shared::appointmentValue(appointment, appt::col::prepayment_status).toString() ==
        appt::prepayment_status::confirmed;
    auto *box = new CardBox(&AppThemeColors::accentWash, KitColor(), s.depositRadius,
                            s.depositPadding.left(), s.cardLineGap, parent);
    box->setObjectName(QStringLiteral("agendaDeposit"));
    auto *row = new QHBoxLayout;
    QLabel *label = cardText(
        kit::labelText(validated ? common::depositValidatedLabel() : common::depositLabel()),
        s.factLabel, &AppThemeColors::accentStrong, box);
    label->setWordWrap(false);
    row->addWidget(label);
    row->addStretch(1);
    row->addWidget(valueText(AppLocalizationsX::formatAmount(amount), s.factAmount));
    box->column()->addLayout(row);
    return box;
}

} // namespace

// The appointment, worker name, unread count, note and zone are read only here; nothing but the id
// outlives the constructor.
AgendaDetailPanel::AgendaDetailPanel(const QVariantMap &appointment, const QString &workerName,
                                     int unread, const PrivateNoteState &note,
                                     const std::optional<QTimeZone> &zone, Actions actions,
                                     QWidget *parent)
    : QWidget(parent)
    , m_id(agenda::idOf(appointment))
{
    setObjectName(QStringLiteral("agendaDetailPanel"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    scroll->setWidget(content);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(s.panelPadding);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    QLabel *title = cardText(kit::labelText(agendatext::selectedAppointmentHeading()),
                             st::font::label, &AppThemeColors::textSecondary, content);
    title->setWordWrap(false);
    header->addWidget(title, 1);
    auto *close = new DuruvavButton(st::iconButton, KitIcon::Close, {}, content);
    close->setObjectName(QStringLiteral("agendaDetailClose"));
    close->setAccessibleName(common::closeLabel());
    // onClose is copied into the lambda because actions is a by-value parameter that ends with the
    // constructor.
    connect(close, &QAbstractButton::clicked, this, [onClose = actions.onClose] { onClose(); });
    header->addWidget(close);
    column->addLayout(header);
    column->addSpacing(s.panelGap);

    // Without a start, the time shows a dash and the end line is skipped.
    const std::optional<QDateTime> start = agenda::startOf(appointment, zone);
    QLabel *time = cardText(start ? start->toString(QStringLiteral("HH:mm")) : QStringLiteral("—"),
                            s.panelTime, &AppThemeColors::textPrimary, content);
    time->setObjectName(QStringLiteral("agendaDetailTime"));
    column->addWidget(time);
    if (start) {
        const int minutes = agenda::durationOf(appointment);
        // The minutes are widened to 64 bits before the multiplication by 60. Example: a 09:30
        // start with 45 minutes gives "→ 10:15", then " · " and the short duration, but only when
        // formatDurationShort returns text.
        const QDateTime end = start->addSecs(qint64(minutes) * 60);
        QString line = QStringLiteral("→ ") + end.toString(QStringLiteral("HH:mm"));
        if (const QString length = formatDurationShort(minutes); !length.isEmpty())
            line += QStringLiteral(" · ") + length;
        column->addWidget(cardText(line, s.panelEnd, &AppThemeColors::textSecondary, content));
    }
    column->addSpacing(s.panelBadgeGap);

    // Badges wrap onto new lines in a narrow panel; the status badge always comes first, followed
    // by the loyalty and session badges only when the appointment has them.
    auto *badges = new FlowLayout(s.panelBadgeGap, s.panelBadgeGap);
    const agenda::StatusLook look = agenda::statusLookOf(agenda::statusOf(appointment));
    badges->addWidget(new DuruvavBadge(look.text, look.ink, look.fill, false, content));
    if (agenda::isTrue(appointment, appt::col::is_loyalty_reward)) {
        badges->addWidget(new DuruvavBadge(common::loyaltyLabel(), &AppThemeColors::warning,
                                           &AppThemeColors::warningContainer, false, content));
    }
    if (const std::optional<QString> session = agenda::sessionTextOf(appointment)) {
        badges->addWidget(new DuruvavBadge(*session, &AppThemeColors::info,
                                           &AppThemeColors::infoContainer, false, content));
    }
    column->addLayout(badges);

    column->addSpacing(s.panelGap);
    column->addWidget(line(content));
    column->addSpacing(s.panelGap);

    auto *client = new QHBoxLayout;
    client->setSpacing(s.panelAvatarGap);
    const QString clientName = agenda::clientNameOf(appointment);
    client->addWidget(new DuruvavAvatar(
        shared::appointmentValue(appointment, appt::col::client_id).toString(), clientName,
        s.panelAvatar, content));
    QLabel *name = cardText(clientName, s.panelClient, &AppThemeColors::textPrimary, content);
    name->setWordWrap(false);
    // The Ignored horizontal policy keeps a long unwrapped client name from widening the panel; it
    // gets only the space left beside the avatar and badge.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    client->addWidget(name, 1);
    // The unread badge appears only for a positive count.
    if (unread > 0) {
        auto *count = new DuruvavBadge(QString::number(unread), &AppThemeColors::onInk,
                                       &AppThemeColors::info, true, content);
        count->setObjectName(QStringLiteral("agendaDetailUnread"));
        client->addWidget(count);
    }
    column->addLayout(client);
    column->addSpacing(s.panelGap);

    const QString service = agenda::serviceTitleOf(appointment);
    column->addWidget(line(content));
    // An empty service title shows a dash rather than an empty cell.
    column->addWidget(factRow(
        common::serviceLabel(),
        valueText(service.isEmpty() ? QStringLiteral("—") : service, s.factValue), content));
    column->addWidget(line(content));
    column->addWidget(
        factRow(common::providerLabel(), valueText(workerName, s.factValue), content));
    column->addWidget(line(content));
    // When shownPriceOf gives no price, the to-set text shows in the plain value font instead of
    // an amount.
    const std::optional<double> price = agenda::shownPriceOf(appointment);
    column->addWidget(factRow(agendatext::priceLabel(),
                              price
                                  ? valueText(AppLocalizationsX::formatAmount(*price), s.factAmount)
                                  : valueText(agendatext::priceToSetBadge(), s.factValue),
                              content));
    column->addWidget(line(content));

    const QVariant status = shared::appointmentValue(appointment, appt::col::prepayment_status);
    bool number = false;
    const double deposit =
        shared::appointmentValue(appointment, appt::col::prepayment_amount).toDouble(&number);
    if (!status.isNull() && number && deposit > 0) {
        column->addSpacing(s.panelGap);
        column->addWidget(depositBox(appointment, deposit, content));
    }

    // The note section shows for an unreadable note, with its error text in the danger colour, or
    // for a read non-empty note quoted in guillemets; both are italic, and any other note adds
    // nothing.
    const bool unreadable = note.kind == PrivateNoteState::Kind::Unreadable;
    if (unreadable || (note.kind == PrivateNoteState::Kind::Read && !note.text.isEmpty())) {
        column->addSpacing(s.panelGap);
        column->addWidget(new SectionRule(agendatext::personalNoteLabel(), nullptr, content));
        column->addSpacing(s.noteGap);
        QLabel *text = unreadable
                           ? cardText(privateNoteUnreadableText(), s.note, &AppThemeColors::danger,
                                      content, s.noteLineHeight)
                           : cardText(QStringLiteral("« ") + note.text + QStringLiteral(" »"),
                                      s.note, &AppThemeColors::textPrimary, content,
                                      s.noteLineHeight);
        text->setObjectName(QStringLiteral("agendaDetailNote"));
        QFont italic = text->font();
        italic.setItalic(true);
        text->setFont(italic);
        column->addWidget(text);
    }

    column->addSpacing(s.openGap);
    auto *open = new DuruvavButton(st::actionButton, KitIcon::ChevronRight,
                                   common::openAppointmentLabel(), content);
    open->setObjectName(QStringLiteral("agendaDetailOpen"));
    open->setFullWidth(true);
    connect(open, &QAbstractButton::clicked, this, [onOpen = actions.onOpen] { onOpen(); });
    column->addWidget(open);
    // The final stretch keeps the content packed at the top when the panel is taller than it.
    column->addStretch(1);
}

} // namespace brisq::app
