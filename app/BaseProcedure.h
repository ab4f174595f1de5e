// The base of the procedure states: reaches the app service.
#pragma once

#include <memory>

#include "engine/service/ProcedureState.h"

namespace engine {
class Injector;
}

namespace game {

class IApp;

/// A state of the procedure machine that the procedure owner builds. Its init step, run once when
/// the machine starts, fills the app service from the main service core.
class BaseProcedure : public engine::ProcedureState {
 public:
  void Inject(engine::Injector& in);
  void OnInit(engine::ProcedureMachine& machine) override;

 protected:
  /// Expires with the state, so that a routine resumed after a scene load knows it is gone.
  std::weak_ptr<int> Alive() const { return m_alive; }

  IApp* _app = nullptr;

 private:
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace game
