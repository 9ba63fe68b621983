#pragma once

#include "shared_lib/widgets/ErrorRetryView.h"

#include <functional>

namespace brisq::app {

// What a screen shows when its data could not be loaded: the connection message and
// "Réessayer" / "Reintentar"; the full form adds the title "Connexion au service perdue" /
// "Se perdió la conexión con el servicio", the compact one is the banner form without it.
class LoadErrorView : public shared::ErrorRetryView {
    Q_OBJECT
public:
    explicit LoadErrorView(std::function<void()> onRetry, bool compact = false,
                           QWidget *parent = nullptr);

    static QString message();
    static QString title();
    static QString retryLabel();
};

} // namespace brisq::app
