#include "app/PlayerNotices.h"

#include <algorithm>
#include <utility>

namespace game {
namespace {
std::vector<std::string>& Waiting() {
  static std::vector<std::string> waiting;
  return waiting;
}
}  // namespace

void PlayerNotices::Add(const std::string& textKey) {
  std::vector<std::string>& waiting = Waiting();
  if (std::find(waiting.begin(), waiting.end(), textKey) == waiting.end())
    waiting.push_back(textKey);
}

std::vector<std::string> PlayerNotices::Take() { return std::exchange(Waiting(), {}); }

}  // namespace game
