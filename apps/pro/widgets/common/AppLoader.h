#pragma once

#include <QWidget>

namespace brisq::app {

// The centred loading indicator: the sun loader at 48 in the theme's gold.
class AppLoader : public QWidget {
    Q_OBJECT
public:
    explicit AppLoader(QWidget *parent = nullptr);
};

} // namespace brisq::app
