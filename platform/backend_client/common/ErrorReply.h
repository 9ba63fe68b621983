#pragma once

#include "platform/backend_client/common/HttpTransport.h"

#include <QString>

namespace brisq::backend {

// The error fields of a non-success reply, read from whichever shape the service uses
// ({code, message, details, hint}; {error_code, msg}; {error, error_description};
// {statusCode, error, message}). A reply without a usable body gets the status line as
// message ("HTTP 503 Service Unavailable") and its text, if any, as details.
struct ErrorReply {
    QString message;
    QString code;
    QString details;
    QString hint;

    static ErrorReply from(const HttpResponse &response);

    template <typename Error> Error toError(int status) const
    {
        return Error(message, status, code, details, hint);
    }
};

QString httpReasonPhrase(int status);

} // namespace brisq::backend
