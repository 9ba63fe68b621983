#include "apps/pro/widgets/common/LoadErrorView.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"

#include <QLabel>
#include <QPushButton>

namespace brisq::app {

LoadErrorView::LoadErrorView(std::function<void()> onRetry, bool compact, QWidget *parent)
    : shared::ErrorRetryView(
          {message(), compact ? QString() : title(), retryLabel(), std::move(onRetry), compact},
          parent)
{
    AppLocalizationsX::onLanguageChanged(this, [this]() {
        messageLabel()->setText(message());
        if (titleLabel())
            titleLabel()->setText(title());
        retryButton()->setText(retryLabel());
    });
}

QString LoadErrorView::message()
{
    return common::loadFailedText();
}

QString LoadErrorView::title()
{
    return common::connectionLostText();
}

QString LoadErrorView::retryLabel()
{
    return common::retryLabel();
}

} // namespace brisq::app
