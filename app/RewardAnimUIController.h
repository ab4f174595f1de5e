// The game service behind IRewardAnimUI: the reward fly-in's pool of coins and their flights.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/IController.h"
#include "app/IRewardAnimUI.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Injector;
class RectTransform;
class Template;
}  // namespace engine

namespace game {

class IAssetKit;
class IUI;

/// Game service 9 of the bootstrap, owned by the service core. Its start step puts the coins'
/// parent "EffCoinPrent" (a full-screen rectangle) under the toast window, which the app service
/// opened in its own start step, and loads the coin template; an animation asked for before the
/// template has loaded, or without a toast window, shows no coins. Coins are taken from a pool
/// (the first free one, a new one only when none is free) and given back when they arrive;
/// they live until the service goes, which destroys their parent with them.
class RewardAnimUIController final : public IRewardAnimUI, public IController {
 public:
  static constexpr const char* kPrefabPath = "Prefabs/UI/RewardAnim.prefab";
  static constexpr const char* kCoinParentName = "EffCoinPrent";
  /// The coins one circle animation flies, and the most one arc animation flies.
  static constexpr int32_t kMaxAnimCount = 20;

  RewardAnimUIController();
  ~RewardAnimUIController() override;

  void Inject(engine::Injector& in);
  void Awake() override;
  engine::Task<void> Start() override;

  void PlayAnimBySpr(engine::Vec3 startPos, engine::Vec3 targetPos, int32_t num,
                     std::shared_ptr<engine::Sprite> spr, float radius,
                     StepAction onStepComplete) override;
  void PlayCircleAnim(engine::Vec3 startPos, engine::Vec3 targetPos, int32_t number,
                      std::shared_ptr<engine::Sprite> spr, StepAction stepAction,
                      engine::CancellationToken ct = {}) override;
  void PlayCircleAnimByRealNumber(engine::Vec3 startPos, engine::Vec3 targetPos, int32_t number,
                                  std::shared_ptr<engine::Sprite> spr, StepAction stepAction,
                                  engine::CancellationToken ct = {}) override;
  std::optional<std::string> GetTopUI() override;
  void SetTopUI(const std::string& uiName) override;
  void RemoveTopUI(const std::string& uiName) override;

  /// `num` points, each `startPos` plus a random point of the unit disc times `radius` (z 0),
  /// no two equal. Draws from the game's shared generator.
  static std::vector<engine::Vec3> GetRandomPoints(engine::Vec2 startPos, int32_t num,
                                                   float radius);

  /// The coin parent; null before the start step or without a toast window.
  engine::RectTransform* coinParent() const;
  /// Every coin made so far: active ones are in flight, inactive ones free.
  const std::vector<engine::Ref<engine::GameObject>>& coins() const { return _listCoins; }

  /// Test access: the coin template, as the start step loads it.
  void SetCoinTemplate(std::shared_ptr<engine::Template> prefab) { _prefab = std::move(prefab); }
  /// Test access: the coins' parent, as the start step makes it under the toast window.
  void MakeCoinParent(engine::GameObject* under);

 private:
  engine::Task<void> CircleAnim(engine::Vec3 startPos, engine::Vec3 targetPos, int32_t number,
                                int32_t coinCount, std::shared_ptr<engine::Sprite> spr,
                                StepAction stepAction, engine::CancellationToken ct);
  engine::GameObject* TakeCoin();
  void ReturnCoin(engine::GameObject* coin);
  engine::Vec3 ToParentSpace(engine::Vec3 world) const;
  void OnArcArrival();

  IAssetKit* _vfs = nullptr;
  IUI* _ui = nullptr;
  StepAction _onStepAction;
  int32_t _stepNum = 0;
  int32_t _remainder = 0;
  int32_t _stepCoin = 0;
  int32_t _cbCount = 0;
  engine::Ref<engine::GameObject> _coinParent;
  std::shared_ptr<engine::Template> _prefab;
  std::vector<engine::Ref<engine::GameObject>> _listCoins;
  std::vector<std::string> uiStack;
  // Expires with the service, so flights and loads in progress stop touching it.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace game
