// Data asset types by name, so that content files can say which type they hold.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class DataAsset;

struct DataAssetType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::shared_ptr<DataAsset>()> make;
};

/// Filled at start-up by the libraries that define data asset types (PD_REGISTER_DATA_ASSET in
/// the type's .cpp file); read when a data asset file is loaded.
class DataAssetRegistry {
 public:
  template <class T>
  static const DataAssetType& Register(const std::string& name) {
    return Add(name, typeid(T), [] { return std::shared_ptr<DataAsset>(std::make_shared<T>()); });
  }
  static const DataAssetType* Find(const std::string& name);
  static const DataAssetType* Of(const std::type_info& type);
  /// Every registered name, sorted, for messages.
  static std::vector<std::string> Names();

 private:
  static const DataAssetType& Add(const std::string& name, const std::type_info& type,
                                  std::function<std::shared_ptr<DataAsset>()> make);
};

}  // namespace engine

/// Registers a data asset type under its C++ name at start-up; put it in the type's .cpp file.
#define PD_REGISTER_DATA_ASSET(Type)                                 \
  [[maybe_unused]] static const bool kPdDataAssetRegistered_##Type = \
      (::engine::DataAssetRegistry::Register<Type>(#Type), true)
