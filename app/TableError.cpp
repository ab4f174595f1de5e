/*
 * Puts the file name and byte offset in front of the reason, so the log line for a refused table
 * says where reading failed.
 */
#include "app/TableError.h"

#include "engine/core/Log.h"

namespace game {

TableError::TableError(const std::string& fileName, size_t offset, const std::string& what)
    : std::runtime_error(fileName + ": offset " + std::to_string(offset) + ": " + what),
      fileName_(fileName),
      offset_(offset) {}

void LogRefusedTable(const std::exception& e) {
  engine::Log::Error(std::string("configuration table refused, starting with it empty: ") +
                     e.what());
}

}  // namespace game
