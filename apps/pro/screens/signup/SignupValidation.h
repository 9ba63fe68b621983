#pragma once

// The sign-up form's rules, one per kind of field. Each answers the message to show under the
// field, in the language in force, or an empty text when the value passes.
#include <QString>

namespace brisq::app {

enum class SignupRule {
    FirstName,    // required (trimmed)
    LastName,     // required (trimmed)
    BusinessName, // required (trimmed)
    Phone,        // required; without white space, 7 to 12 digits
    Email,        // required (trimmed); a name, "@" and a domain with a dot
    Password,     // at least 6 characters, as typed
    Confirmation, // equal to the password (`other`)
    Region,       // a region level chosen
    FullAddress,  // required (trimmed)
    MapsLink,     // required (trimmed); a link (the profile's rule)
};

// `other` is the password when checking its confirmation; ignored otherwise.
QString signupFieldError(SignupRule rule, const QString &value, const QString &other = {});

} // namespace brisq::app
