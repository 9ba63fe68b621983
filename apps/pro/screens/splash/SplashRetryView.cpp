#include "apps/pro/screens/splash/SplashRetryView.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisq::app {

namespace {

constexpr int kIconSize = 40;
const QColor kInk(0x1B, 0x19, 0x17);

class RetryIcon : public QWidget {
public:
    explicit RetryIcon(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setFixedSize(kIconSize, kIconSize);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintKitIcon(painter, KitIcon::CloudError, QRectF(rect()), Qt::white);
    }
};

} // namespace

SplashRetryView::SplashRetryView(QWidget *parent)
    : QWidget(parent)
    , m_message(new QLabel)
    , m_retry(new QPushButton)
{
    setObjectName(QStringLiteral("SplashRetryView"));
    setMaximumWidth(kMaxWidth);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new RetryIcon, 0, Qt::AlignHCenter);
    layout->addSpacing(12);

    m_message->setObjectName(QStringLiteral("SplashRetryMessage"));
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setTextFormat(Qt::RichText);
    QFont messageFont = m_message->font();
    messageFont.setPixelSize(14);
    m_message->setFont(messageFont);
    m_message->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 179);"));
    layout->addWidget(m_message);
    layout->addSpacing(20);

    m_retry->setObjectName(QStringLiteral("SplashRetryButton"));
    m_retry->setCursor(Qt::PointingHandCursor);
    m_retry->setIcon(Glyph(KitIcon::Refresh).toIcon(kInk, 18));
    m_retry->setIconSize(QSize(18, 18));
    m_retry->setStyleSheet(
        QStringLiteral("QPushButton { background: #FFFFFF; color: %1; border: none;"
                       " border-radius: 8px; padding: 10px 20px; font-size: 14px;"
                       " font-weight: 600; }"
                       "QPushButton:hover { background: #F4F1EA; }"
                       "QPushButton:pressed { background: #E9E4D8; }"
                       "QPushButton:focus { outline: none; border: 2px solid #F07A1E; }")
            .arg(kInk.name()));
    layout->addWidget(m_retry, 0, Qt::AlignHCenter);
    connect(m_retry, &QPushButton::clicked, this, &SplashRetryView::retryRequested);

    AppLocalizationsX::onLanguageChanged(this, [this] { render(); });
}

void SplashRetryView::render()
{
    const QString message =
        pickText(QStringLiteral("Impossible de charger les données. Vérifie ta connexion "
                                "Internet et réessaie."),
                 QStringLiteral("No se pudieron cargar los datos. Revisa tu conexión a Internet "
                                "e inténtalo de nuevo."));
    // Rich text only for the line height (1.4 × 14); the message itself is escaped.
    m_message->setText(
        QStringLiteral("<p style=\"line-height: 20px;\">%1</p>").arg(message.toHtmlEscaped()));
    m_message->setAccessibleName(message);
    m_retry->setText(pickText(QStringLiteral("Réessayer"), QStringLiteral("Reintentar")));
}

} // namespace brisq::app
