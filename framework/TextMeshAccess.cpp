/*
 * Decides whether a label's generated mesh can be animated, and passes rewritten arrays back one
 * material at a time.
 */
#include "framework/TextMeshAccess.h"

#include "engine/text/Label.h"

namespace game {

bool TextMeshAccess::Usable(const engine::Label* label) {
  if (!label || !label->isActiveAndEnabled()) return false;
  const engine::TextMeshInfo& info = label->textInfo();
  if (info.characterCount <= 0 || info.meshInfo.empty()) return false;
  // One material without vertices or colours rules out the whole label.
  for (const engine::Mesh& mesh : info.meshInfo)
    if (mesh.vertices.empty() || mesh.colors32.empty()) return false;
  return true;
}

void TextMeshAccess::WriteBack(engine::Label* label) {
  if (!label) return;
  for (int i = 0; i < int(label->textInfo().meshInfo.size()); ++i) label->UpdateGeometry(i);
}

}  // namespace game
