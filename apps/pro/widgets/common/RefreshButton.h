#pragma once

// A screen's refresh action, the desktop's pull to refresh: an icon button in the screen's
// header, "Actualiser" / "Actualizar" (its tooltip names the key), that reloads the screen while
// what it shows stays until the new data arrive. The workspace's F5 and Ctrl+R press the one of
// the screen shown (shownIn).
//
//   options.actions.append(new RefreshButton([this] { refresh(); }));
#include "apps/pro/widgets/duruvav/DuruvavIconButton.h"

#include <functional>

namespace brisq::app {

class RefreshButton : public DuruvavIconButton {
    Q_OBJECT
public:
    explicit RefreshButton(std::function<void()> refresh, QWidget *parent = nullptr);

    // The refresh action of the screen shown within `scope`: the first one visible there; none
    // when the screen shown has none.
    static RefreshButton *shownIn(const QWidget *scope);
};

} // namespace brisq::app
