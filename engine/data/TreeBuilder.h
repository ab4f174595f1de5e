// Builds game objects from the tree format of templates and scene files.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Fields.h"
#include "engine/data/JsonFieldReader.h"

namespace engine {

class Component;
struct ComponentType;
class GameObject;
class RefCodec;
class Template;
class Transform;

/// Builds in two passes so that references can point anywhere in the tree: CreateTree makes the
/// objects and components (nested templates included), FillFields then reads every component's
/// fields in creation order. Run both inside one CreationBatch, so that creation hooks see the
/// finished tree. Problems are collected, each with its file and JSON path; what can be built
/// is built. One builder per build.
class TreeBuilder {
 public:
  struct Options {
    AssetRefs assets = AssetRefs::Load;
    /// Null: references are paths inside the tree of the template they are written in.
    RefCodec* refs = nullptr;
    const std::vector<std::shared_ptr<Asset>>* assetTable = nullptr;
    /// Runtime state (kNoTemplate) is not taken from templates or copies.
    uint32_t skipFlags = kNoTemplate;
  };
  /// One created object, in creation order, with its components in the order of its entry
  /// (null where an entry couldn't be made).
  struct Node {
    GameObject* object = nullptr;
    const nlohmann::json* entry = nullptr;
    size_t scope = 0;
    std::string pointer;
    std::vector<Component*> components;
  };

  explicit TreeBuilder(Options options);
  ~TreeBuilder();

  /// Pass one for a root entry of `file` at `pointer`, under `parent` (local values kept).
  /// Null when the entry is not an object node at all.
  GameObject* CreateTree(const nlohmann::json& node, const std::string& file,
                         const std::string& pointer, Transform* parent);
  /// Pass two.
  void FillFields();

  const std::vector<Node>& nodes() const { return nodes_; }
  const std::vector<std::string>& errors() const { return errors_; }

  using ReportFn = std::function<void(const std::string& pointer, const std::string& message)>;
  /// Checks one entry of a "components" list, {"type": "Name", "fields": {...}}, reporting each
  /// problem at its pointer. The registered type when the entry can be made, else null.
  static const ComponentType* CheckComponent(const nlohmann::json& entry,
                                             const std::string& pointer, const ReportFn& report);

  /// Builds the trees of `file` (one root entry, or a list of them) and destroys them at once,
  /// returning every problem found: the load-time check of templates and scene files (with
  /// AssetRefs::Defer) and the content check (with AssetRefs::Load, which resolves assets too).
  static std::vector<std::string> Check(const nlohmann::json& entries, bool isList,
                                        const std::string& file, AssetRefs assets);

 private:
  struct Scope {
    GameObject* root = nullptr;
    std::string file;
    std::shared_ptr<Template> keep;  // the nested template whose JSON the nodes point into
  };
  GameObject* CreateNode(const nlohmann::json& node, size_t scope, const std::string& pointer,
                         Transform* parent);
  GameObject* CreateInstance(const nlohmann::json& node, size_t scope, const std::string& pointer,
                             Transform* parent);
  void AddComponents(size_t nodeIndex, const nlohmann::json& list, const std::string& file,
                     const std::string& pointer);
  void ReadTransform(GameObject* g, const nlohmann::json& value, const std::string& file,
                     const std::string& pointer);
  void Report(const std::string& file, const std::string& pointer, const std::string& message);

  Options options_;
  std::vector<Scope> scopes_;
  std::vector<Node> nodes_;
  std::vector<std::string> errors_;
};

}  // namespace engine
