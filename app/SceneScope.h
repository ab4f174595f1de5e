// The base of the scope objects made after each load of a playing scene.
#pragma once

namespace engine {
class Injector;
}

namespace game {

class IApp;
class IAssetKit;

/// Fills its service fields from the main service core when made and does nothing else. The
/// procedure of the scene holds the newest one and drops the one before.
class SceneScope {
 public:
  virtual ~SceneScope() = default;
  void Inject(engine::Injector& in);

 protected:
  SceneScope();

  IApp* _app = nullptr;
  IAssetKit* _assetKit = nullptr;
};

}  // namespace game
