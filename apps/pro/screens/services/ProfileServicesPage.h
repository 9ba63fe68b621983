#pragma once

#include <QWidget>

namespace brisq::app::services {

class ServicesSection;

// The profile section's page until the profile tab lands: its title, the way to the public
// page's editor, the team entry (owners only get through) and the professional's services
// (the block the profile tab will host).
class ProfileServicesPage : public QWidget {
    Q_OBJECT
public:
    explicit ProfileServicesPage(ServicesSection *section = nullptr, QWidget *parent = nullptr);

    ServicesSection *section() const { return m_section; }

    // Pushes the profile editor on the section's navigator.
    void openEditor();

private:
    ServicesSection *m_section;
};

} // namespace brisq::app::services
