/*
 * Builds the full-window screen shown when start-up fails: a background filled with kInk, and a
 * fixed-width centred column holding an icon, a title, a message and a retry button.
 * startupErrorTexts picks the words. A failure recognised as a transient network error gets a
 * fixed connection message and the cloud icon. Any other failure shows its own text under a
 * generic title, with the warning icon. The caller's flag chooses French or Spanish, and
 * deviceSpeaksFrench gives that flag from the system locale.
 */
#include "apps/pro/main/StartupErrorScreen.h"

#include "apps/pro/widgets/common/CentredRow.h"
#include "apps/pro/widgets/common/LabelText.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"
#include "shared_lib/utils/TransientRetry.h"

#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisq::app {

namespace {

// A kit glyph drawn in white at a fixed size.
class ErrorIcon : public QWidget {
public:
    ErrorIcon(KitIcon icon, int size, QWidget *parent)
        : QWidget(parent)
        , m_icon(icon)
    {
        // Fixed in both directions so the layout cannot stretch the glyph. The screen uses 56.
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The glyph is drawn over the widget's whole rect.
        paintKitIcon(painter, m_icon, QRectF(rect()), Qt::white);
    }

private:
    KitIcon m_icon;
};

QLabel *centredLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // Plain text by default, so a failure text containing markup characters shows as written. The
    // message label switches to rich text afterwards.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

const QColor StartupErrorScreen::kInk(0x1B, 0x19, 0x17);

StartupErrorTexts startupErrorTexts(const QString &failure, bool french)
{
    // The button text is the same for both kinds of failure.
    const QString button = french ? QStringLiteral("Réessayer") : QStringLiteral("Reintentar");
    // For example, a transient failure with french true gives "Connexion au service perdue" and
    // the fixed advice. The failure's own text is then not shown.
    if (isTransientNetworkErrorText(failure)) {
        return french ? StartupErrorTexts{QStringLiteral("Connexion au service perdue"),
                                          QStringLiteral("Vérifiez votre connexion Internet "
                                                         "et réessayez."),
                                          button}
                      : StartupErrorTexts{QStringLiteral("Se perdió la conexión con el servicio"),
                                          QStringLiteral("Revisa tu conexión a Internet e "
                                                         "inténtalo de nuevo."),
                                          button};
    }
    // Any other failure shows its own text as the message, under the generic title.
    return {french ? QStringLiteral("Échec du démarrage") : QStringLiteral("Error al iniciar"),
            failure, button};
}

// Any French locale counts, whatever its country. Every other language gets the Spanish texts.
bool deviceSpeaksFrench()
{
    // QLocale maps deprecated language codes to their current form.
    return QLocale::system().language() == QLocale::French;
}

StartupErrorScreen::StartupErrorScreen(const QString &failure, std::function<void()> retry,
                                       bool french, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StartupErrorScreen"));
    const StartupErrorTexts texts = startupErrorTexts(failure, french);
    // Tested again here to choose the icon, so the icon agrees with the texts chosen above.
    const bool transient = isTransientNetworkErrorText(failure);

    auto *column = new QWidget(this);
    // The column is 440 wide and centred by centredRow. Long texts wrap inside the labels instead
    // of widening it.
    column->setFixedWidth(440);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *icon =
        new ErrorIcon(transient ? KitIcon::CloudError : KitIcon::WarningFilled, 56, column);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addSpacing(20);

    QLabel *title = centredLabel(QStringLiteral("startupErrorTitle"), column);
    QFont titleFont = title->font();
    titleFont.setPixelSize(22);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    title->setText(texts.title);
    layout->addWidget(title);
    layout->addSpacing(12);

    // Line height 1.5 needs the rich-text engine; the failure's text is escaped.
    QLabel *message = centredLabel(QStringLiteral("startupErrorMessage"), column);
    message->setTextFormat(Qt::RichText);
    message->setStyleSheet(
        QStringLiteral("color: rgba(255, 255, 255, 179); background: transparent;"));
    QFont messageFont = message->font();
    messageFont.setPixelSize(14);
    messageFont.setWeight(QFont::Normal);
    message->setFont(messageFont);
    message->setText(paragraphHtml(texts.message, messageFont, 1.5));
    layout->addWidget(message);
    layout->addSpacing(28);

    auto *button = new QPushButton(texts.button, column);
    button->setObjectName(QStringLiteral("startupRetryButton"));
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(Glyph(KitIcon::Refresh).toIcon(kInk, 18));
    button->setIconSize(QSize(18, 18));
    button->setMinimumHeight(44);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: white; color: #1B1917; border: none; border-radius: 22px;"
        " padding: 0 24px; font-size: 15px; font-weight: 600; }"
        "QPushButton:hover { background: #F2EFEA; }"
        "QPushButton:pressed { background: #E4DFD8; }"));
    // The retry function is moved into the lambda. An empty function makes the button do nothing.
    connect(button, &QPushButton::clicked, this, [retry = std::move(retry)] {
        if (retry)
            retry();
    });
    layout->addWidget(button, 0, Qt::AlignHCenter);

    auto *outer = new QVBoxLayout(this);
    // The stretches above and below centre the column vertically, inside 32-pixel margins.
    outer->setContentsMargins(32, 32, 32, 32);
    outer->addStretch();
    outer->addLayout(centredRow(column));
    outer->addStretch();
}

void StartupErrorScreen::paintEvent(QPaintEvent *)
{
    // Fills the whole rect with kInk on each paint, behind the children, whose labels keep
    // transparent backgrounds.
    QPainter(this).fillRect(rect(), kInk);
}

} // namespace brisq::app
