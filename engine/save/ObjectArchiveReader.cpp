/*
 * Loads saved object trees in two phases, because a reference can point at an object that comes
 * later or sits in another tree. Add queues the trees; Read walks each one with BuildNode, which
 * creates or matches objects, gives them their numbers in refs_ and queues component fields in
 * pending_. FillFields then reads those fields, once the numbers of all trees are known. Both
 * phases run inside one CreationBatch, while enabled changes of older components wait in toggles_
 * until it has closed. Problems collect in errors_ and the load carries on past them.
 */
#include "engine/save/ObjectArchiveReader.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <typeindex>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/data/JsonPath.h"
#include "engine/data/Template.h"
#include "engine/data/TreeBuilder.h"
#include "engine/data/TypeLabel.h"
#include "engine/save/ObjectArchiveRefs.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr const char* kNodeKeys[] = {"name",     "active",    "tag",        "layer",
                                     "template", "transform", "components", "children"};

std::string FirstLine(const std::string& s) { return s.substr(0, s.find('\n')); }

// The value under `key` when it is there and passes `is`; reports it when it is there and doesn't.
template <class Check>
const json* Optional(const json& node, const char* key, Check is, const char* expected,
                     const TreeBuilder::ReportFn& report, const std::string& pointer) {
  auto it = node.find(key);
  if (it == node.end()) return nullptr;
  if (is(*it)) return &*it;
  report(JsonPath::Key(pointer, key), expected);
  return nullptr;
}

// Falls back to the name BuildNode gives a new object without one, so that a nameless saved node
// can still match such an object.
std::string SavedName(const json& node) {
  auto it = node.find("name");
  return it != node.end() && it->is_string() ? it->get<std::string>() : "GameObject";
}

std::string SavedTemplate(const json& node) {
  auto it = node.find("template");
  return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

struct ObjectArchiveReader::Tree {
  std::string name;
  json saved;
  // Held as a Ref so that Read can tell a target destroyed since Add from one that was never
  // given.
  Ref<GameObject> target;
  Transform* parent = nullptr;
  Ref<GameObject> root;
};

struct ObjectArchiveReader::PendingFields {
  size_t tree = 0;
  Ref<Component> component;
  // Points into Tree::saved, so that JSON must stay unchanged until FillFields has run.
  const json* fields = nullptr;
  std::string pointer;
  bool existed = false;  // made before this load: its enabled flag changes through hooks
};

struct ObjectArchiveReader::Toggle {
  Ref<Component> component;
  bool enabled = false;
};

ObjectArchiveReader::ObjectArchiveReader() = default;
ObjectArchiveReader::~ObjectArchiveReader() = default;

void ObjectArchiveReader::Add(const std::string& name, const nlohmann::ordered_json& saved,
                              GameObject* target, Transform* parent) {
  // The conversion to json sorts the keys, which does no harm because nodes are read by key; lists
  // keep their order, and matching and numbering depend on that.
  trees_.push_back({name, json(saved), target, parent, nullptr});
}

// Gives null before Read, and again once the loaded object has been destroyed, since the root is
// held as a Ref.
GameObject* ObjectArchiveReader::Root(const std::string& name) const {
  for (const Tree& t : trees_)
    if (t.name == name) return t.root.Get();
  return nullptr;
}

void ObjectArchiveReader::Report(size_t tree, const std::string& pointer,
                                 const std::string& message) {
  errors_.push_back(
      JsonPath::Message("ObjectArchive: tree '" + trees_[tree].name + "'", pointer, message));
  Log::Error(errors_.back());
}

bool ObjectArchiveReader::Read() {
  errors_.clear();
  pending_.clear();
  toggles_.clear();
  refs_ = std::make_unique<ObjectArchiveRefs>();
  // Registered in the order of trees_, so that an index means the same tree here and in refs_.
  for (const Tree& t : trees_) refs_->AddTree(t.name);
  {
    CreationBatch batch;
    for (size_t i = 0; i < trees_.size(); ++i) {
      Tree& t = trees_[i];
      GameObject* target = t.target.Get();
      if (t.target.WasSet() && !target) {
        Report(i, "", "the object to load into is destroyed");
        // The lost root still takes number 0, so a reference to it is reported as not loaded; a
        // higher number is reported as not existing in this tree.
        refs_->AddObject(i, nullptr);
        continue;
      }
      t.root = BuildNode(i, t.saved, "", target, t.parent, target == nullptr);
    }
    FillFields();
  }
  // After the batch, so that components made by this load have had their creation hooks.
  for (const Toggle& t : toggles_)
    if (Component* c = t.component.Get()) c->SetEnabled(t.enabled);
  // Such references are not added to errors_, so Read can still return true when they are the only
  // thing to note.
  if (refs_->outsideCount() > 0)
    Log::Warn("ObjectArchive: " + std::to_string(refs_->outsideCount()) +
              " reference(s) into trees that were not loaded read as null (the first into " +
              refs_->firstOutside() + ")");
  return errors_.empty();
}

// Works depth first: an object gets its number and its own state before its children are visited,
// which repeats the writer's numbering order. A non-null `existing` is updated in place; otherwise
// the object comes from its template or is made bare. `fresh` stays true for everything below an
// object made by this load, including parts that its template supplied and that arrive here as
// `existing`. Component fields are only queued, as the objects they refer to may not exist yet.
GameObject* ObjectArchiveReader::BuildNode(size_t tree, const json& node,
                                           const std::string& pointer, GameObject* existing,
                                           Transform* parent, bool fresh) {
  if (!node.is_object()) {
    Report(tree, pointer, "expected a saved object");
    // Uses up the number of the unreadable entry; if that was 3, the next object must still become
    // 4 for saved references to find it.
    refs_->AddObject(tree, nullptr);
    return nullptr;
  }
  for (auto it = node.begin(); it != node.end(); ++it)
    if (std::none_of(std::begin(kNodeKeys), std::end(kNodeKeys),
                     [&](const char* k) { return it.key() == k; }))
      Report(tree, JsonPath::Key(pointer, it.key()),
             "unknown key (expected name, active, tag, layer, template, transform, components or "
             "children)");
  auto report = [&](const std::string& p, const std::string& m) { Report(tree, p, m); };
  auto isString = [](const json& v) { return v.is_string(); };
  const json* name = Optional(node, "name", isString, "expected a string", report, pointer);
  const json* tag = Optional(node, "tag", isString, "expected a string", report, pointer);
  const json* templ =
      Optional(node, "template", isString, "expected a template path", report, pointer);
  const json* active = Optional(
      node, "active", [](const json& v) { return v.is_boolean(); }, "expected true or false",
      report, pointer);
  const json* layer = Optional(
      node, "layer",
      [](const json& v) {
        // Checked as 64 bits before the narrower get<int> below: 4294967296 is refused here, where
        // a plain conversion to a 32-bit int would give 0. A value written as 3.0 is refused too,
        // being a float in JSON.
        return v.is_number_integer() && v.get<int64_t>() >= 0 &&
               v.get<int64_t>() <= std::numeric_limits<int>::max();
      },
      "expected a whole number from 0", report, pointer);

  GameObject* g = existing;
  // A template that fails to load gives null, and the next step then makes a bare object in its
  // place.
  if (!g && templ) g = FromTemplate(tree, templ->get<std::string>(), pointer, parent);
  if (!g) {
    g = GameObject::Create(name ? name->get<std::string>() : "GameObject", parent);
    // Before anything is added, so that nothing under an inactive object is ever enabled.
    if (active && !active->get<bool>()) g->SetActive(false);
  }
  // Also set when the template could not be loaded, so that the next save still writes the path.
  if (g != existing && templ) g->SetTemplatePath(templ->get<std::string>());
  refs_->AddObject(tree, g);

  if (name) g->SetName(name->get<std::string>());
  if (active) g->SetActive(active->get<bool>());
  if (tag) g->SetTag(tag->get<std::string>());
  if (layer) g->SetLayer(layer->get<int>());
  if (auto t = node.find("transform"); t != node.end()) {
    // The file and pointer options give the reader the context that Report would add, so its
    // errors are stored as they come. No refs are set, which is why the transform can be read now
    // and not in FillFields.
    JsonReadOptions o;
    o.file = "ObjectArchive: tree '" + trees_[tree].name + "'";
    o.pointer = JsonPath::Key(pointer, "transform");
    JsonFieldReader reader(*t, o);
    g->transform()->Describe(reader);
    reader.Finish();
    for (const std::string& e : reader.errors()) {
      errors_.push_back(e);
      Log::Error(e);
    }
  }
  // A missing key leaves the existing components or children alone, whereas an empty list matches
  // none of them and so removes the children and the components of registered types.
  if (auto list = node.find("components"); list != node.end())
    MatchComponents(tree, g, *list, JsonPath::Key(pointer, "components"), fresh);
  if (auto list = node.find("children"); list != node.end())
    MatchChildren(tree, g, *list, JsonPath::Key(pointer, "children"), fresh);
  return g;
}

// Returns null after reporting when the path gives no Template. Template parts are made before the
// saved lists are matched, so MatchComponents and MatchChildren find them as existing ones and
// reuse them.
GameObject* ObjectArchiveReader::FromTemplate(size_t tree, const std::string& path,
                                              const std::string& pointer, Transform* parent) {
  // A failed load leaves the entry null, so the next object with this path tries again and is
  // reported under its own pointer. Successful loads are shared by all trees and kept between
  // Reads.
  auto& cached = templates_[path];
  if (!cached) {
    AssetLoadResult r = AssetDatabase::TryLoad(path);
    cached = std::dynamic_pointer_cast<Template>(r.asset);
    if (!cached) {
      std::string why = r.asset ? "it is a " + TypeLabel(typeid(*r.asset)) : FirstLine(r.error);
      Report(tree, JsonPath::Key(pointer, "template"),
             "unknown template '" + path + "' (" + why + "); built from its saved state alone");
      return nullptr;
    }
  }
  TreeBuilder builder(TreeBuilder::Options{});
  GameObject* g = builder.CreateTree(cached->root(), cached->path(), "", parent);
  // The template's values go in at once; the saved values are applied later from pending_ and so
  // win over them.
  builder.FillFields();
  for (const std::string& e : builder.errors()) Report(tree, pointer, e);
  return g;
}

void ObjectArchiveReader::MatchComponents(size_t tree, GameObject* g, const json& list,
                                          const std::string& pointer, bool fresh) {
  if (!list.is_array()) {
    Report(tree, pointer, "expected a list of components");
    return;
  }
  // The candidates are copied first because adding components below changes the owned list, and a
  // component just added must not be matched by a later entry.
  const auto& owned = g->RawComponents();
  std::vector<Component*> before;
  for (const auto& c : owned)
    if (!c->IsDestroyed() && c.get() != g->transform()) before.push_back(c.get());
  std::vector<bool> claimed(before.size(), false);

  for (size_t i = 0; i < list.size(); ++i) {
    const json& entry = list[i];
    const std::string p = JsonPath::Index(pointer, i);
    const ComponentType* known = TreeBuilder::CheckComponent(
        entry, p, [&](const std::string& at, const std::string& m) { Report(tree, at, m); });
    if (!known) continue;
    auto fields = entry.find("fields");
    Component* c = nullptr;
    // Takes the first unclaimed component of exactly this type. With A, B, A present and three A
    // entries saved, the entries get the first A, the second A and a newly added one; a class
    // derived from A does not match.
    for (size_t k = 0; k < before.size() && !c; ++k)
      if (!claimed[k] && std::type_index(typeid(*before[k])) == known->type) {
        claimed[k] = true;
        c = before[k];
      }
    // Components that came with a template just instantiated count as new, since `fresh` is true
    // for them.
    const bool existed = c && !fresh;
    if (!c) c = g->AddComponentByName(known->name);
    if (c && fields != entry.end())
      pending_.push_back({tree, c, &*fields, JsonPath::Key(p, "fields"), existed});
  }
  for (size_t k = 0; k < before.size(); ++k)
    if (!claimed[k] && TypeRegistry::Of(typeid(*before[k]))) Destroy(before[k]);
}

void ObjectArchiveReader::MatchChildren(size_t tree, GameObject* g, const json& list,
                                        const std::string& pointer, bool fresh) {
  if (!list.is_array()) {
    Report(tree, pointer, "expected a list of objects");
    return;
  }
  // Taken before any child is built, because BuildNode attaches new children to the same parent
  // and they must not become candidates.
  std::vector<GameObject*> before;
  for (Transform* t : g->transform()->children())
    if (!t->gameObject()->IsDestroyed()) before.push_back(t->gameObject());
  std::vector<bool> claimed(before.size(), false);
  std::vector<GameObject*> built;
  for (size_t i = 0; i < list.size(); ++i) {
    const json& entry = list[i];
    GameObject* match = nullptr;
    // An entry that is not an object matches nothing but still goes to BuildNode, which reports it
    // and uses up its number.
    if (entry.is_object()) {
      const std::string name = SavedName(entry), templ = SavedTemplate(entry);
      for (size_t k = 0; k < before.size() && !match; ++k)
        if (!claimed[k] && before[k]->name() == name && before[k]->templatePath() == templ) {
          claimed[k] = true;
          match = before[k];
        }
    }
    GameObject* child =
        BuildNode(tree, entry, JsonPath::Index(pointer, i), match, g->transform(), fresh || !match);
    if (child) built.push_back(child);
  }
  for (size_t k = 0; k < before.size(); ++k)
    if (!claimed[k]) Destroy(before[k]);

  std::vector<GameObject*> live;
  for (Transform* t : g->transform()->children())
    if (!t->gameObject()->IsDestroyed()) live.push_back(t->gameObject());
  // Moving each child to the end in turn leaves them in saved order: from B, A with A, B saved,
  // moving A changes nothing and moving B gives A, B. When the order is already right, no sibling
  // is touched.
  if (live != built)
    for (GameObject* child : built) child->transform()->SetAsLastSibling();
}

void ObjectArchiveReader::FillFields() {
  for (const PendingFields& p : pending_) {
    Component* c = p.component.Get();
    // The component may have been destroyed after it was queued.
    if (!c) continue;
    // References without a "tree" key are looked up in this tree, so it must be set before
    // Describe decodes any.
    refs_->SetCurrent(p.tree);
    JsonReadOptions o;
    o.file = "ObjectArchive: tree '" + trees_[p.tree].name + "'";
    o.pointer = p.pointer;
    o.refs = refs_.get();
    o.skipFlags = kNoSave;
    o.skippedReason = "not a saved field (kNoSave)";
    const bool wasEnabled = c->enabled();
    JsonFieldReader reader(*p.fields, o);
    c->Describe(reader);
    reader.Finish();
    for (const std::string& e : reader.errors()) {
      errors_.push_back(e);
      Log::Error(e);
    }
    // The field description sets the flag directly; a live component changes it through
    // SetEnabled instead, once the load is done, so that its hooks see the change.
    if (p.existed && c->enabled() != wasEnabled) {
      toggles_.push_back({c, c->enabled()});
      c->SetEnabled(wasEnabled);  // only undoes the flag: its hooks never saw the change
    }
  }
}

}  // namespace engine
