#include "run/GameManager.h"

#include <algorithm>

namespace game {

std::vector<std::string>& GameManager::Blocks() {
  static std::vector<std::string> blocks;
  return blocks;
}

const std::vector<std::string>& GameManager::BlockNames() { return Blocks(); }

void GameManager::SetBlockTrue(const std::string& blockName) {
  auto& blocks = Blocks();
  if (std::find(blocks.begin(), blocks.end(), blockName) == blocks.end())
    blocks.push_back(blockName);
  BlockItemClicked = !blocks.empty();
}

void GameManager::SetBlockFalse(const std::string& blockName) {
  auto& blocks = Blocks();
  std::erase(blocks, blockName);
  BlockItemClicked = !blocks.empty();
}

void GameManager::ClearBlocks() {
  Blocks().clear();
  BlockItemClicked = false;
}

}  // namespace game
