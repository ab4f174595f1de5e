// A plain engine component with named bindings set in templates and a group of disposables.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "framework/VariableArray.h"

namespace engine {
class Injector;
}

namespace game {

class VariableBinder;

/// For scene objects of the publisher layer. At creation it fills the public fields its Bind
/// lists from the bindings of the same name (protected and private ones never), then has the
/// main service core inject the services its Inject lists. Derived types call the base's
/// OnCreate and OnDestroy first. Disposables added to the group (subscriptions of any kind)
/// are disposed at destruction.
class CSceneBehaviour : public engine::Component {
 public:
  VariableArray variableArray;

  virtual void Inject(engine::Injector& in);
  virtual void Bind(VariableBinder& b);

  /// Keeps `disposable` (an engine::Subscription, an engine::EventSubscription, ...) until
  /// destruction, when destroying it disposes of it.
  template <class D>
  void AddDisposable(D&& disposable) {
    m_disposableGroup.push_back(std::make_shared<std::decay_t<D>>(std::forward<D>(disposable)));
  }

  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  std::vector<std::shared_ptr<void>> m_disposableGroup;
};

}  // namespace game
