/*
 * Holds a save failure's kind and errno beside its message, and names the kind in words.
 */
#include "engine/save/SaveError.h"

#include <cerrno>

namespace engine {

SaveError::SaveError(Kind kind, const std::string& message, int code)
    : std::runtime_error(message), kind_(kind), code_(code) {}

bool SaveError::diskFull() const {
  return kind_ == Kind::Io && (code_ == ENOSPC || code_ == EDQUOT);
}

const char* SaveError::KindName(Kind kind) {
  switch (kind) {
    case Kind::Damaged:
      return "damaged";
    case Kind::WrongType:
      return "wrong type";
    case Kind::BadPath:
      return "bad path";
    case Kind::Io:
      return "file system";
  }
  // Reached only by a Kind value outside the enumerators, each of which returns above.
  return "unknown";
}

}  // namespace engine
