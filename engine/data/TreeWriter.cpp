/*
 * Walks a live object tree depth first and records it on a JsonTape in the keys TreeBuilder reads.
 * Record sets up the reference codec and calls WriteNode, which recurses through the children;
 * Write does the same and builds the JSON at once. Both start by dropping the results of the
 * previous run, so written() and errors() describe the last tree only.
 */
#include "engine/data/TreeWriter.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/JsonFieldWriter.h"
#include "engine/data/JsonPath.h"
#include "engine/data/TreeRefs.h"
#include "engine/data/TypeLabel.h"

namespace engine {

using nlohmann::json;

TreeWriter::TreeWriter(Options options) : options_(options) {}
TreeWriter::~TreeWriter() = default;

json TreeWriter::Write(GameObject* root) {
  // Handled here because Record would return an empty tape, which builds an empty object instead
  // of null.
  if (!root || root->IsDestroyed()) {
    written_.clear();
    errors_.assign(1, "can't write a null or destroyed object");
    return nullptr;
  }
  return Record(root).Build();
}

JsonTape TreeWriter::Record(GameObject* root, JsonTape into) {
  written_.clear();
  errors_.clear();
  JsonTape tape = std::move(into);
  if (!root || root->IsDestroyed()) {
    errors_.push_back("can't write a null or destroyed object");
    return tape;
  }
  TreeRefs treeRefs(root);
  // refs_ may point at the local treeRefs, so it is cleared below before that goes out of scope.
  refs_ = options_.refs ? options_.refs : &treeRefs;
  WriteNode(tape, root, root->name(), "");
  refs_ = nullptr;
  return tape;
}

void TreeWriter::WriteNode(JsonTape& tape, GameObject* g, const std::string& label,
                           const std::string& pointer) {
  tape.String("name", g->name());
  tape.Bool("active", g->activeSelf());
  tape.String("tag", g->tag());
  tape.Int("layer", g->layer());

  // Shared by the transform and all components of this object; only the pointer changes between
  // them.
  JsonWriteOptions o;
  o.label = label;
  o.refs = refs_;
  o.assetTable = options_.assetTable;
  o.skipFlags = options_.skipFlags;

  // Each field writer closes what its record left open as it ends, before the tape goes on.
  o.pointer = JsonPath::Key(pointer, "transform");
  tape.BeginObject("transform");
  {
    JsonFieldWriter transform(o, tape);
    g->transform()->Describe(transform);
    errors_.insert(errors_.end(), transform.errors().begin(), transform.errors().end());
  }
  tape.End();

  size_t index = written_.size();
  written_.push_back({g, {}});
  tape.BeginArray("components");
  // Counts what is written, not what is on the object, so that pointers match the output array.
  // With Transform, an unregistered component and Glow, Glow is entry 0.
  size_t components = 0;
  for (auto& c : g->RawComponents()) {
    // The transform has its own key above and must not appear in the list, where TreeBuilder would
    // refuse it.
    if (c->IsDestroyed() || c.get() == g->transform()) continue;
    const ComponentType* type = TypeRegistry::Of(typeid(*c));
    const std::string p = JsonPath::Index(JsonPath::Key(pointer, "components"), components);
    if (!type || type->name.empty()) {
      errors_.push_back(JsonPath::Message(label, p,
                                          "component of type " + TypeLabel(typeid(*c)) +
                                              " is not registered, so it can't be written"));
      continue;
    }
    o.pointer = JsonPath::Key(p, "fields");
    tape.BeginObject(nullptr);
    tape.String("type", type->name);
    tape.BeginObject("fields");
    {
      JsonFieldWriter fields(o, tape);
      c->Describe(fields);
      errors_.insert(errors_.end(), fields.errors().begin(), fields.errors().end());
    }
    tape.End();
    tape.End();
    ++components;
    written_[index].components.push_back(c.get());
  }
  tape.End();

  tape.BeginArray("children");
  // Destroyed children take no index, for the same reason as with components.
  size_t children = 0;
  for (Transform* t : g->transform()->children()) {
    GameObject* child = t->gameObject();
    if (child->IsDestroyed()) continue;
    tape.BeginObject(nullptr);
    WriteNode(tape, child, label + "/" + child->name(),
              JsonPath::Index(JsonPath::Key(pointer, "children"), children));
    tape.End();
    ++children;
  }
  tape.End();
}

}  // namespace engine
