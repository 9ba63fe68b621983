#pragma once

// The route "/signup": the professional's sign-up form on one scrolling page (identity,
// business, access, location, social links, categories, pets, terms), which creates the
// account through the authentication holder. Before the form is used a market must be
// confirmed (market selection opens first). Afterwards the workspace opens when a session
// exists, else the screen turns into the e-mail confirmation notice.
#include "apps/pro/navigation/Destination.h"
#include "shared_lib/config/MarketConfig.h"

#include <QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <array>
#include <optional>

class QCheckBox;
class QLabel;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace brisq::shared {
class AuthProvider;
class MarketProvider;
} // namespace brisq::shared

namespace brisq::app {

class DuruvavPill;
class DuruvavSwitchRow;
class DuruvavField;
class SectionRule;
class SignupConfirmationView;
class DuruvavPrimaryButton;
class SignupRegionPicker;

class SignupScreen : public QWidget {
    Q_OBJECT
public:
    explicit SignupScreen(QWidget *parent = nullptr);
    ~SignupScreen() override;

    // The text fields, in the form's order (object names "signup" + the field's name).
    enum Field {
        FirstName,
        LastName,
        BusinessName,
        Phone,
        TaxId,
        Email,
        Password,
        Confirmation,
        FullAddress,
        MapsLink,
        Instagram,
        TikTok,
        Facebook,
        Website,
        FieldCount
    };

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<void> setUp();
    QCoro::Task<bool> ensureMarketSelected();
    QCoro::Task<void> tryCaptureGps();
    QCoro::Task<void> submit();

    void buildPage();
    QWidget *buildForm();
    DuruvavField *makeField(Field field);
    void addSection(QVBoxLayout *column, SectionRule *rule, const QList<QWidget *> &widgets);
    void renderTexts();
    void renderMarket();
    void renderAuthState();
    bool validateForm();
    // Brings the highest refused field into view and gives it the focus.
    void showFirstError();
    void showConfirmation();
    void leaveTo(const to::Destination &destination);

    const shared::MarketConfig &market() const;
    // The market id the account is made with: "ci" for that market, "cr" for any other.
    QString accountMarketId() const;
    QString text(Field field) const;

    shared::AuthProvider *m_auth = nullptr;
    QPointer<shared::MarketProvider> m_marketHolder;
    const shared::MarketConfig *m_renderedMarket = nullptr;

    QStringList m_categories;
    bool m_acceptsPets = false;
    bool m_termsAccepted = false;
    std::optional<std::pair<double, double>> m_position; // latitude, longitude
    QString m_confirmationEmail;

    QStackedLayout *m_stack = nullptr;
    QScrollArea *m_scroll = nullptr;
    std::array<DuruvavField *, FieldCount> m_fields{};
    QVBoxLayout *m_phoneSlot = nullptr;
    QList<SectionRule *> m_rules;
    SignupRegionPicker *m_regions = nullptr;
    QCheckBox *m_attachPosition = nullptr;
    QLabel *m_categoriesLine = nullptr;
    QList<DuruvavPill *> m_pills;
    DuruvavSwitchRow *m_pets = nullptr;
    QCheckBox *m_terms = nullptr;
    QLabel *m_termsHint = nullptr; // why the create button is off
    QLabel *m_errorBox = nullptr;
    DuruvavPrimaryButton *m_create = nullptr;
    SignupConfirmationView *m_confirmation = nullptr;
};

} // namespace brisq::app
