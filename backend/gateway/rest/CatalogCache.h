#pragma once

#include "backend/common/Expected.h"
#include "backend/db/DbConnection.h"
#include "backend/gateway/rest/Catalog.h"
#include "backend/gateway/rest/RestError.h"

#include <QMutex>

#include <memory>

namespace brisq::server::rest {

using CatalogPtr = std::shared_ptr<const Catalog>;

// Reads the tables, views and functions of schema `public` as the connection's own user.
Expected<CatalogPtr, RestError> loadCatalog(DbConnection &connection);

// The catalogue shared by every worker thread: loaded on first use, reloaded when a request
// names something it does not know (a table created since). Thread-safe.
class CatalogCache {
public:
    // The current catalogue, loading it with `connection` when there is none yet.
    Expected<CatalogPtr, RestError> get(DbConnection &connection);
    // Loads the catalogue again with `connection` and makes it current.
    Expected<CatalogPtr, RestError> reload(DbConnection &connection);

private:
    QMutex m_mutex;
    CatalogPtr m_catalog;
};

} // namespace brisq::server::rest
