/*
 * Builds the retry column shown under the splash backdrop: a painted cloud-error icon, a wrapped
 * centred message and a white pill button, stacked with fixed gaps from the retry style. The
 * button's click is passed on as retryRequested. The texts are set only in render, which is hooked
 * to language changes so the message and the label follow the current language.
 */
#include "apps/pro/screens/splash/SplashRetryView.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisq::app {

namespace {

const QColor kInk(0x1B, 0x19, 0x17);

class RetryIcon : public QWidget {
public:
    explicit RetryIcon(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        // A square of the style's icon size; paintEvent draws the icon to fill the whole rect.
        setFixedSize(st::splashRetry.iconSize, st::splashRetry.iconSize);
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
    setMaximumWidth(st::splashRetry.maxWidth);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new RetryIcon, 0, Qt::AlignHCenter);
    layout->addSpacing(st::splashRetry.iconGap);

    m_message->setObjectName(QStringLiteral("SplashRetryMessage"));
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setTextFormat(Qt::RichText);
    m_message->setFont(st::font::body.font());
    // 179 of 255 is about 70 % white over the dark backdrop.
    m_message->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 179);"));
    layout->addWidget(m_message);
    layout->addSpacing(st::splashRetry.messageGap);

    m_retry->setObjectName(QStringLiteral("SplashRetryButton"));
    m_retry->setCursor(Qt::PointingHandCursor);
    const int icon = st::splashRetry.buttonIconSize;
    m_retry->setIcon(Glyph(KitIcon::Refresh).toIcon(kInk, icon));
    m_retry->setIconSize(QSize(icon, icon));
    const st::SplashRetryStyle &s = st::splashRetry;
    // Placeholders in order: the ink colour as #rrggbb, the radius, vertical then horizontal
    // padding, the font size rounded to whole pixels, the weight and the focus border width. The
    // focus rule swaps the default outline for a coloured border.
    m_retry->setStyleSheet(
        QStringLiteral("QPushButton { background: #FFFFFF; color: %1; border: none;"
                       " border-radius: %2px; padding: %3px %4px; font-size: %5px;"
                       " font-weight: %6; }"
                       "QPushButton:hover { background: #F4F1EA; }"
                       "QPushButton:pressed { background: #E9E4D8; }"
                       "QPushButton:focus { outline: none; border: %7px solid #F07A1E; }")
            .arg(kInk.name())
            .arg(s.buttonRadius)
            .arg(s.buttonPaddingV)
            .arg(s.buttonPaddingH)
            .arg(qRound(s.buttonFont.size))
            .arg(s.buttonFont.weight)
            .arg(s.buttonFocusBorder));
    layout->addWidget(m_retry, 0, Qt::AlignHCenter);
    connect(m_retry, &QPushButton::clicked, this, &SplashRetryView::retryRequested);

    // Re-renders on each language change, so both texts follow the current language.
    AppLocalizationsX::onLanguageChanged(this, [this] { render(); });
}

void SplashRetryView::render()
{
    const QString message = common::loadFailedText();
    // Rich text only for the line height (1.4 × 14); the message itself is escaped.
    m_message->setText(
        QStringLiteral("<p style=\"line-height: 20px;\">%1</p>").arg(message.toHtmlEscaped()));
    // Screen readers get the plain message, not the HTML wrapper.
    m_message->setAccessibleName(message);
    m_retry->setText(common::retryLabel());
}

} // namespace brisq::app
