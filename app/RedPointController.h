// The game service behind IRedPoint: the notification dots.
#pragma once

#include <memory>
#include <string>

#include "app/IController.h"
#include "app/IRedPoint.h"

namespace engine {
class Injector;
}

namespace game {

class ITable;

/// Game service 4 of the bootstrap. Its start step builds the dot tree from the red-point
/// table's four paths, split at "."; paths that share a prefix share nodes. Owned by the service
/// core; the nodes live as long as it does.
class RedPointController final : public IRedPoint, public IController {
 public:
  void Inject(engine::Injector& in);
  void Awake() override {}
  engine::Task<void> Start() override;

  const cfg::Game::DRRedPoint& RedPointTable() const override { return _tbRedPoint; }
  void ModifyRedPointNum(const std::string& key, int num) override;
  void SetRedPointNum(const std::string& key, int num) override;
  void RegisterRedPoint(const std::string& key, IRedPointComp* comp) override;
  void RemoveRedPoint(const std::string& key, IRedPointComp* comp) override;

  /// The node the key names, or null (also before the start step).
  RedPointNode* Find(const std::string& key) const;

 private:
  void AddPath(const std::string& path);

  ITable* _table = nullptr;
  cfg::Game::DRRedPoint _tbRedPoint;
  std::unique_ptr<RedPointNode> _rootPoint;
};

}  // namespace game
