#include "engine/save/SaveError.h"

namespace engine {

SaveError::SaveError(Kind kind, const std::string& message)
    : std::runtime_error(message), kind_(kind) {}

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
  return "unknown";
}

}  // namespace engine
