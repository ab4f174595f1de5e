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
  written_.clear();
  errors_.clear();
  if (!root || root->IsDestroyed()) {
    errors_.push_back("can't write a null or destroyed object");
    return nullptr;
  }
  TreeRefs treeRefs(root);
  refs_ = options_.refs ? options_.refs : &treeRefs;
  json out = WriteNode(root, root->name(), "");
  refs_ = nullptr;
  return out;
}

json TreeWriter::WriteNode(GameObject* g, const std::string& label, const std::string& pointer) {
  json node = json::object();
  node["name"] = g->name();
  node["active"] = g->activeSelf();
  node["tag"] = g->tag();
  node["layer"] = g->layer();

  JsonWriteOptions o;
  o.label = label;
  o.refs = refs_;
  o.assetTable = options_.assetTable;
  o.skipFlags = options_.skipFlags;

  o.pointer = JsonPath::Key(pointer, "transform");
  JsonFieldWriter transform(o);
  g->transform()->Describe(transform);
  node["transform"] = std::move(transform.result());
  errors_.insert(errors_.end(), transform.errors().begin(), transform.errors().end());

  size_t index = written_.size();
  written_.push_back({g, {}});
  json components = json::array();
  for (auto& c : g->RawComponents()) {
    if (c->IsDestroyed() || c.get() == g->transform()) continue;
    const ComponentType* type = TypeRegistry::Of(typeid(*c));
    const std::string p = JsonPath::Index(JsonPath::Key(pointer, "components"), components.size());
    if (!type || type->name.empty()) {
      errors_.push_back(JsonPath::Message(label, p,
                                          "component of type " + TypeLabel(typeid(*c)) +
                                              " is not registered, so it can't be written"));
      continue;
    }
    o.pointer = JsonPath::Key(p, "fields");
    JsonFieldWriter fields(o);
    c->Describe(fields);
    errors_.insert(errors_.end(), fields.errors().begin(), fields.errors().end());
    components.push_back({{"type", type->name}, {"fields", std::move(fields.result())}});
    written_[index].components.push_back(c.get());
  }
  node["components"] = std::move(components);

  json children = json::array();
  for (Transform* t : g->transform()->children()) {
    GameObject* child = t->gameObject();
    if (child->IsDestroyed()) continue;
    children.push_back(
        WriteNode(child, label + "/" + child->name(),
                  JsonPath::Index(JsonPath::Key(pointer, "children"), children.size())));
  }
  node["children"] = std::move(children);
  return node;
}

}  // namespace engine
