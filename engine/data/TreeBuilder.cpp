/*
 * Turns JSON tree entries into live objects in two passes. CreateTree opens a scope and recurses
 * through CreateNode, which makes an object, its components and its children; an entry with a
 * "template" key goes to CreateInstance, which opens a further scope for the nested template's own
 * JSON. Each object built from a plain entry leaves a record in nodes_ that points back at that
 * JSON, and FillFields walks those records later, so the JSON must stay alive and unmoved between
 * the passes. Problems are added to errors_ and building goes on with whatever can still be made.
 */
#include "engine/data/TreeBuilder.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/JsonPath.h"
#include "engine/data/Template.h"
#include "engine/data/TreeRefs.h"
#include "engine/data/TypeLabel.h"

namespace engine {
namespace {

using nlohmann::json;

// "template" is absent because CreateNode hands such entries to CreateInstance before it checks
// against this list.
constexpr const char* kObjectKeys[] = {"name",      "active",     "tag",     "layer",
                                       "transform", "components", "children"};
// An instance can't change tag, layer, components or children: those keys are reported as unknown
// and the template's own values stay.
constexpr const char* kInstanceKeys[] = {"template", "name", "active", "transform"};
constexpr const char* kRuntimeReason = "runtime state: not set from templates";

// N is deduced from the array, so a key list can grow without a count to maintain.
template <size_t N>
bool OneOf(const std::string& key, const char* const (&keys)[N]) {
  return std::any_of(std::begin(keys), std::end(keys), [&](const char* k) { return key == k; });
}

// Without a newline, find gives npos and substr returns the whole string.
std::string FirstLine(const std::string& s) { return s.substr(0, s.find('\n')); }

}  // namespace

TreeBuilder::TreeBuilder(Options options) : options_(options) {}
TreeBuilder::~TreeBuilder() = default;

void TreeBuilder::Report(const std::string& file, const std::string& pointer,
                         const std::string& message) {
  errors_.push_back(JsonPath::Message(file, pointer, message));
}

GameObject* TreeBuilder::CreateTree(const json& node, const std::string& file,
                                    const std::string& pointer, Transform* parent) {
  // The root is null until CreateNode makes the first object of this scope. Nothing is kept alive
  // here: the caller owns this JSON. A scope for each call means that one root's default reference
  // paths don't reach into another's tree.
  scopes_.push_back({nullptr, file, nullptr});
  return CreateNode(node, scopes_.size() - 1, pointer, parent);
}

GameObject* TreeBuilder::CreateNode(const json& node, size_t scope, const std::string& pointer,
                                    Transform* parent) {
  // A copy, not a reference: a nested instance among the children pushes onto scopes_, which may
  // move its elements.
  const std::string file = scopes_[scope].file;
  if (!node.is_object()) {
    Report(file, pointer, "expected an object");
    return nullptr;
  }
  if (node.contains("template")) return CreateInstance(node, scope, pointer, parent);

  // An unknown key is only reported; the object is still built from the keys that are known.
  for (auto it = node.begin(); it != node.end(); ++it)
    if (!OneOf(it.key(), kObjectKeys))
      Report(file, JsonPath::Key(pointer, it.key()),
             "unknown key (expected name, active, tag, layer, transform, components, children or "
             "template)");

  // These defaults stand when a key is missing and also when its value has the wrong type.
  std::string name = "GameObject", tag = "Untagged";
  bool active = true;
  int layer = 0;
  if (auto v = node.find("name"); v != node.end()) {
    if (v->is_string())
      name = v->get<std::string>();
    else
      Report(file, JsonPath::Key(pointer, "name"), "expected a string");
  }
  if (auto v = node.find("active"); v != node.end()) {
    if (v->is_boolean())
      active = v->get<bool>();
    else
      Report(file, JsonPath::Key(pointer, "active"), "expected true or false");
  }
  if (auto v = node.find("tag"); v != node.end()) {
    if (v->is_string())
      tag = v->get<std::string>();
    else
      Report(file, JsonPath::Key(pointer, "tag"), "expected a string");
  }
  if (auto v = node.find("layer"); v != node.end()) {
    // The upper bound is checked at 64 bits before narrowing to int: 2147483648 is reported
    // instead of wrapping to a negative layer. 3.0 is refused too, since JSON holds it as a
    // floating-point number.
    if (v->is_number_integer() && v->get<int64_t>() >= 0 &&
        v->get<int64_t>() <= std::numeric_limits<int>::max())
      layer = v->get<int>();
    else
      Report(file, JsonPath::Key(pointer, "layer"), "expected a whole number from 0");
  }

  GameObject* g = GameObject::Create(name, parent);
  // Parents are made before their children, so the first object made in a scope is the top of its
  // tree, from which FillFields resolves paths.
  if (!scopes_[scope].root) scopes_[scope].root = g;
  // Before anything is added, so that nothing under an inactive object is ever enabled.
  if (!active) g->SetActive(false);
  g->SetTag(tag);
  g->SetLayer(layer);
  if (auto v = node.find("transform"); v != node.end())
    ReadTransform(g, *v, file, JsonPath::Key(pointer, "transform"));

  // Recorded before the children are built, so nodes_ lists parents first. AddComponents takes the
  // index because the vector may move its records as it grows.
  size_t index = nodes_.size();
  nodes_.push_back({g, &node, scope, pointer, {}});
  if (auto v = node.find("components"); v != node.end())
    AddComponents(index, *v, file, JsonPath::Key(pointer, "components"));

  if (auto v = node.find("children"); v != node.end()) {
    const std::string childrenPointer = JsonPath::Key(pointer, "children");
    if (!v->is_array()) {
      Report(file, childrenPointer, "expected a list of objects");
    } else {
      // Children share this scope, so their paths start at the same root. One that can't be made
      // returns null after its report, and its siblings are still built.
      for (size_t i = 0; i < v->size(); ++i)
        CreateNode((*v)[i], scope, JsonPath::Index(childrenPointer, i), g->transform());
    }
  }
  return g;
}

void TreeBuilder::AddComponents(size_t nodeIndex, const json& list, const std::string& file,
                                const std::string& pointer) {
  if (!list.is_array()) {
    Report(file, pointer, "expected a list of components");
    return;
  }
  GameObject* g = nodes_[nodeIndex].object;
  for (size_t i = 0; i < list.size(); ++i) {
    const json& entry = list[i];
    const std::string p = JsonPath::Index(pointer, i);
    Component* made = nullptr;
    const ComponentType* type = CheckComponent(
        entry, p, [&](const std::string& at, const std::string& m) { Report(file, at, m); });
    if (type) made = g->AddComponentByName(type->name);
    // Pushed even when null, so that slot i always belongs to list entry i. With three entries of
    // which the second is bad, the slots are first, null, third, and FillFields still gives the
    // third entry's fields to the third component.
    nodes_[nodeIndex].components.push_back(made);
  }
}

// Reports through a callback instead of errors_, so it can run without a builder. An unknown key
// alone doesn't make the entry fail.
const ComponentType* TreeBuilder::CheckComponent(const json& entry, const std::string& pointer,
                                                 const ReportFn& report) {
  if (!entry.is_object()) {
    report(pointer, "expected a component {\"type\": \"Name\", \"fields\": {...}}");
    return nullptr;
  }
  for (auto it = entry.begin(); it != entry.end(); ++it)
    if (it.key() != "type" && it.key() != "fields")
      report(JsonPath::Key(pointer, it.key()), "unknown key (a component has type and fields)");
  auto type = entry.find("type");
  auto fields = entry.find("fields");
  // Set by the lookup inside the chain below, and cleared again when "fields" is present but not
  // an object, so such an entry makes no component at all. Missing "fields" is fine.
  const ComponentType* found = nullptr;
  if (type == entry.end() || !type->is_string()) {
    report(JsonPath::Key(pointer, "type"), "expected a component type name");
  } else if (type->get<std::string>() == "Transform") {
    report(JsonPath::Key(pointer, "type"),
           "every object has its Transform: set it with \"transform\"");
  } else if (!(found = TypeRegistry::Find(type->get<std::string>()))) {
    report(JsonPath::Key(pointer, "type"),
           "unknown component type '" + type->get<std::string>() + "'");
  } else if (fields != entry.end() && !fields->is_object()) {
    report(JsonPath::Key(pointer, "fields"), "expected an object");
    found = nullptr;
  }
  return found;
}

GameObject* TreeBuilder::CreateInstance(const json& node, size_t scope, const std::string& pointer,
                                        Transform* parent) {
  const std::string file = scopes_[scope].file;
  for (auto it = node.begin(); it != node.end(); ++it)
    if (!OneOf(it.key(), kInstanceKeys))
      Report(file, JsonPath::Key(pointer, it.key()),
             "unknown key (a template instance takes template, name, active and transform)");
  // The const operator[] requires the key to exist, which CreateNode has checked before coming
  // here.
  const json& path = node["template"];
  const std::string templatePointer = JsonPath::Key(pointer, "template");
  if (!path.is_string()) {
    Report(file, templatePointer, "expected a template path");
    return nullptr;
  }
  AssetLoadResult r = AssetDatabase::TryLoad(path.get<std::string>());
  if (!r.asset) {
    Report(file, templatePointer, "bad template reference (" + FirstLine(r.error) + ")");
    return nullptr;
  }
  // The path may name an asset of another kind; the cast gives null then, and the message says
  // what was found.
  auto nested = std::dynamic_pointer_cast<Template>(r.asset);
  if (!nested) {
    Report(file, templatePointer, "expected a template, found a " + TypeLabel(typeid(*r.asset)));
    return nullptr;
  }
  // The scope holds a share of the template because nodes_ will point into its JSON until
  // FillFields is done. The pointer restarts at "" since positions, like the file name, now refer
  // to the nested template.
  scopes_.push_back({nullptr, nested->path(), nested});
  GameObject* g = CreateNode(nested->root(), scopes_.size() - 1, "", parent);
  // The nested call has already reported why there is no object.
  if (!g) return nullptr;
  // Set after the nested tree is built, so the outermost template wins: if A's root is itself an
  // instance of B, the object ends with A's path. The name, active and transform overrides below
  // win over the template's values for the same reason.
  g->SetTemplatePath(nested->path());
  if (auto v = node.find("name"); v != node.end()) {
    if (v->is_string())
      g->SetName(v->get<std::string>());
    else
      Report(file, JsonPath::Key(pointer, "name"), "expected a string");
  }
  if (auto v = node.find("active"); v != node.end()) {
    if (v->is_boolean())
      g->SetActive(v->get<bool>());
    else
      Report(file, JsonPath::Key(pointer, "active"), "expected true or false");
  }
  if (auto v = node.find("transform"); v != node.end())
    ReadTransform(g, *v, file, JsonPath::Key(pointer, "transform"));
  return g;
}

void TreeBuilder::ReadTransform(GameObject* g, const json& value, const std::string& file,
                                const std::string& pointer) {
  // No reference codec or skip flags are set, as the transform is read in pass one, when the rest
  // of the tree may not exist yet.
  JsonReadOptions o;
  o.file = file;
  o.pointer = pointer;
  JsonFieldReader reader(value, o);
  g->transform()->Describe(reader);
  reader.Finish();
  for (auto& e : reader.errors()) errors_.push_back(e);
}

void TreeBuilder::FillFields() {
  for (const Node& n : nodes_) {
    auto list = n.entry->find("components");
    // A list of the wrong type was already reported by AddComponents.
    if (list == n.entry->end() || !list->is_array()) continue;
    const Scope& scope = scopes_[n.scope];
    // Paths start at the root of the template or file the node was written in, so a nested
    // template's references mean the same wherever it is placed.
    TreeRefs treeRefs(scope.root);
    for (size_t i = 0; i < n.components.size() && i < list->size(); ++i) {
      Component* c = n.components[i];
      auto fields = (*list)[i].find("fields");
      // A component without "fields" is never described to a reader and keeps the values it was
      // created with.
      if (!c || fields == (*list)[i].end()) continue;
      JsonReadOptions o;
      o.file = scope.file;
      o.pointer =
          JsonPath::Key(JsonPath::Index(JsonPath::Key(n.pointer, "components"), i), "fields");
      // A codec from the options replaces path references for every scope.
      o.refs = options_.refs ? options_.refs : &treeRefs;
      o.assets = options_.assets;
      o.assetTable = options_.assetTable;
      o.skipFlags = options_.skipFlags;
      o.skippedReason = kRuntimeReason;
      JsonFieldReader reader(*fields, o);
      c->Describe(reader);
      reader.Finish();
      for (auto& e : reader.errors()) errors_.push_back(e);
    }
  }
}

std::vector<std::string> TreeBuilder::Check(const json& entries, bool isList,
                                            const std::string& file, AssetRefs assets) {
  Options o;
  o.assets = assets;
  TreeBuilder builder(o);
  std::vector<GameObject*> roots;
  {
    // The trees are destroyed before the batch ends, so no hook of theirs ever runs.
    CreationBatch batch;
    if (isList) {
      if (!entries.is_array()) return {JsonPath::Message(file, "", "expected a list of objects")};
      for (size_t i = 0; i < entries.size(); ++i)
        roots.push_back(builder.CreateTree(entries[i], file, JsonPath::Index("", i), nullptr));
    } else {
      roots.push_back(builder.CreateTree(entries, file, "", nullptr));
    }
    // Must come before the trees are destroyed, since it writes into their components.
    builder.FillFields();
    for (GameObject* g : roots)
      if (g) DestroyImmediate(g);
  }
  return builder.errors_;
}

}  // namespace engine
