/*
 * Builds live object trees, either from a template's JSON or by writing a live object to JSON in
 * memory and building that. Both paths create the whole tree first and fill fields second, because
 * a reference can point at an object anywhere in the tree. Name, template path and placement are
 * set last, while the CreationBatch is still open.
 */
#include "engine/data/Instantiate.h"

#include <string>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/core/EngineScoped.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/InstanceRefs.h"
#include "engine/data/Template.h"
#include "engine/data/TreeBuilder.h"
#include "engine/data/TreeWriter.h"

namespace engine {
namespace {

// A template's problems (a missing picture, say) are the same in every copy made of it, so each
// is logged once per Engine; the copies are made without the bad values.
std::unordered_set<std::string>& LoggedTemplateProblems() {
  static std::unordered_set<std::string> logged;
  return logged;
}
PD_RESET_WITH_ENGINE(TemplateProblems) { LoggedTemplateProblems().clear(); }

void Place(GameObject* g, std::optional<Vec3> position, std::optional<float> rotation) {
  if (position) g->transform()->SetPosition(*position);
  if (rotation) g->transform()->SetRotation(*rotation);
}

}  // namespace

GameObject* Instantiate(const Template& source, std::optional<Vec3> position,
                        std::optional<float> rotation, Transform* parent) {
  CreationBatch batch;
  TreeBuilder builder(TreeBuilder::Options{});
  GameObject* root = builder.CreateTree(source.root(), source.path(), "", parent);
  builder.FillFields();
  // insert().second is true only the first time a message is seen, so a hundred copies of one
  // template log its missing picture once.
  for (auto& e : builder.errors())
    if (LoggedTemplateProblems().insert(e).second) Log::Error(e);
  if (!root) return nullptr;
  root->SetName(root->name() + "(Clone)");
  root->SetTemplatePath(source.path());
  Place(root, position, rotation);
  return root;
}

GameObject* Instantiate(GameObject* source, std::optional<Vec3> position,
                        std::optional<float> rotation, Transform* parent) {
  if (!source || source->IsDestroyed()) {
    Log::Error("Instantiate: the object to copy is null or destroyed");
    return nullptr;
  }
  InstanceRefs refs;
  std::vector<std::shared_ptr<Asset>> assets;
  TreeWriter::Options wo;
  wo.refs = &refs;
  // Assets travel as indexes into this table, which the builder reads back, so the copy shares the
  // same instances and nothing is loaded by path.
  wo.assetTable = &assets;
  TreeWriter writer(wo);
  nlohmann::json tree = writer.Write(source);
  // A field that can't be written is logged but does not stop the copy.
  for (auto& e : writer.errors()) Log::Error("Instantiate: " + e);

  CreationBatch batch;
  TreeBuilder::Options bo;
  bo.assets = AssetRefs::Table;
  bo.refs = &refs;
  bo.assetTable = &assets;
  TreeBuilder builder(bo);
  GameObject* copy = builder.CreateTree(tree, "copy of " + source->name(), "", parent);
  // The writer and the builder walk the tree in the same order, entry for entry.
  const auto& from = writer.written();
  const auto& to = builder.nodes();
  for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
    to[i].object->SetTemplatePath(from[i].object->templatePath());
    // The map must be complete before FillFields decodes references; an id missing from it
    // resolves to the original object, so the copy would point into the source tree. Objects,
    // transforms and components have ids of their own, so each is mapped.
    refs.Map(from[i].object->InstanceId(), to[i].object);
    refs.Map(from[i].object->transform()->InstanceId(), to[i].object->transform());
    for (size_t j = 0; j < from[i].components.size() && j < to[i].components.size(); ++j)
      if (to[i].components[j]) refs.Map(from[i].components[j]->InstanceId(), to[i].components[j]);
  }
  builder.FillFields();
  for (auto& e : builder.errors()) Log::Error("Instantiate: " + e);
  if (!copy) return nullptr;
  copy->SetName(source->name() + "(Clone)");
  // The tree carries local values. A source at local x 2 under a parent at x 10 (unrotated,
  // unscaled) would land at 2 without that parent, so its world values are put in, giving 12.
  if (!parent && source->transform()->parent()) {
    Transform* t = copy->transform();
    t->SetPosition(source->transform()->position());
    t->SetRotation(source->transform()->rotation());
    t->SetLocalScale(source->transform()->lossyScale());
  }
  // Comes last so that a position or rotation from the caller wins over the source's.
  Place(copy, position, rotation);
  return copy;
}

}  // namespace engine
