#pragma once

#include <QCoroTask>
#include <QWidget>

class QLabel;
class QScrollArea;
class QStackedLayout;

namespace brisq::app {

class DuruvavAuthHero;
class DuruvavField;
class DuruvavPrimaryButton;
class DuruvavSecondaryButton;
class DuruvavOrDivider;
class LinkButton;
class LoginCompactBody;
class LoginCard;
class SectionRule;

// E-mail and password sign-in of a professional (route "/login"). Only accounts with a
// professional row may enter: anyone else is signed out again at once. `sessionExpired`
// shows the expired-session notice once the screen is on screen.
//
// Two layouts over the same form: compact below 960 pixels of width (the hero on top, the
// form on a panel overlapping it), desktop from 960 (the hero on the left, the form on a card
// on the right). The form moves between them; nothing is re-created.
class LoginScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDesktopMinWidth = 960;

    explicit LoginScreen(bool sessionExpired = false, QWidget *parent = nullptr);

    bool isCompact() const { return m_compact; }
    bool isLoading() const { return m_loading; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<void> _login();
    QCoro::Task<void> _forgotPassword();
    // Signs in, then enterAccount(); fails as the sign-in or the account read fails.
    QCoro::Task<bool> signInAndEnter(QString email, QString password);
    // The sign-in steps after the password was accepted; false when the account is not a
    // professional's (it has been signed out again).
    QCoro::Task<bool> enterAccount(QString userId);

    void buildForm();
    void renderTexts();
    void applyLayout(bool compact);
    // The hero: a share of the page's height (compact) or width (desktop), within bounds.
    int compactHeroHeight() const;
    int desktopHeroWidth() const;
    void setLoading(bool loading);
    void showSnack(const QString &text);

    bool m_sessionExpired;
    bool m_shown = false;
    bool m_loading = false;
    bool m_compact = false;
    bool m_layoutApplied = false;

    QStackedLayout *m_pages;
    // compact
    QScrollArea *m_compactScroll;
    LoginCompactBody *m_compactBody;
    SectionRule *m_compactRule;
    // desktop
    QWidget *m_desktopPage;
    QScrollArea *m_desktopScroll;
    LoginCard *m_card;
    SectionRule *m_cardRule;
    QLabel *m_title;
    QLabel *m_subtitle;
    // shared
    DuruvavAuthHero *m_hero;
    QWidget *m_form;
    DuruvavField *m_email;
    DuruvavField *m_password;
    LinkButton *m_forgot;
    DuruvavPrimaryButton *m_submit;
    DuruvavOrDivider *m_divider;
    DuruvavSecondaryButton *m_signup;
};

} // namespace brisq::app
