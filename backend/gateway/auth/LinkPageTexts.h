#pragma once

#include "backend/gateway/auth/MailedLinks.h"
#include "backend/gateway/auth/PasswordRules.h"

#include <QString>

namespace brisq::server::auth {

// What a mailed link lets its holder do on the gateway's page.
enum class LinkPurpose {
    Recovery,     // choose a new password
    Invitation,   // a staff member chooses a password and so accepts the invitation
    Confirmation, // confirm the address of a new account
};

// The texts of the pages a mailed link opens, in the mail's language. Plain text: the page
// escapes them. Arguments (%1) are filled by the page, escaped too.
struct LinkPageTexts {
    QString language; // the page's `lang`
    QString formTitle;
    QString formIntro; // %1: the account's address
    QString addressLabel;
    QString passwordLabel;
    QString confirmationLabel;
    QString passwordHint;
    QString submit;
    QString doneTitle;
    QString doneBody;
    QString expiredTitle;
    QString expiredBody;
    QString failureTitle;
    QString failureBody;
};

LinkPageTexts linkPageTexts(MailLanguage language, LinkPurpose purpose);
// The invitation's title names the salon: %1 (escaped by the page); without a name, the
// plain title of `linkPageTexts`.
QString invitationTitle(MailLanguage language);
// Why a typed password is refused; empty for PasswordProblem::None.
QString passwordProblemText(MailLanguage language, PasswordProblem problem);
QString passwordsDifferText(MailLanguage language);

} // namespace brisq::server::auth
