/*
 * Turns window names into load paths by putting the root folder before bare names.
 */
#include "framework/PatternRouter.h"

namespace game {

PatternRouter::PatternRouter(const std::string& rootDir) : m_UIRootDirLoadPath(rootDir) {
  // Strips all trailing slashes, so "Prefabs/UI//" and "Prefabs/UI" give the same prefix; a root
  // of only slashes counts as none.
  while (!m_UIRootDirLoadPath.empty() && m_UIRootDirLoadPath.back() == '/')
    m_UIRootDirLoadPath.pop_back();
  if (!m_UIRootDirLoadPath.empty()) m_UIRootDirLoadPathWithSlash = m_UIRootDirLoadPath + "/";
}

bool PatternRouter::Route(const std::string& name, std::string& loadPath) {
  if (name.find('/') == std::string::npos && !m_UIRootDirLoadPathWithSlash.empty())
    loadPath = m_UIRootDirLoadPathWithSlash + name;
  else
    loadPath = name;
  return true;
}

}  // namespace game
