#include "shared_lib/services/WriteRefusal.h"

#include "platform/backend_client/common/BackendError.h"
#include "shared_lib/constants/TableConventions.h"

namespace brisq::shared {

bool isWriteRefusal(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const backend::RestError &e) {
        return e.code() == tables::writeRefusalCode;
    } catch (...) {
        return false;
    }
}

} // namespace brisq::shared
