// The window manager: opens windows by class through the UI kit and keeps the open ones by id.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/IUI.h"
#include "framework/IUIInternal.h"

namespace engine {
class UIEntity;
class UIKit;
}  // namespace engine

namespace game {

/// The service behind IUI ("Corvex.UIManager"), created by UIProvider and owned by the service
/// core. At start it fetches the UI kit from the main core and routes the kit's window names
/// through the router bound in the core (the boot binds a PatternRouter), or through a
/// PatternRouter over the kit's root folder when none is bound.
///
/// The registry holds the open windows by the instance id of their root object, in the order
/// they were opened, from a successful open until they are closed. A window whose objects were
/// destroyed some other way (a tap on its close-by-mask, a scene load) leaves the registry the
/// next time the manager is asked anything. Walks over the registry work on a copy of the ids,
/// so a window may close itself (or others) from a message it receives during one.
///
/// The pending set counts the template names of awaitable opens under way (and of queued and
/// stacked windows not yet open): a name stays while any such open of it is pending.
/// Main thread only.
class UIManager final : public IUI, public IUIInternal {
 public:
  using IUI::CloseUI;
  using IUI::EnqueueUI;
  using IUI::GetUI;
  using IUI::HideUI;
  using IUI::OpenUI;
  using IUI::OpenUIAsync;
  using IUI::PushUI;
  using IUI::PushUIAsync;
  using IUI::SendMessage;
  using IUI::ShowUI;

  UIManager();
  ~UIManager() override;

  engine::Task<engine::StepResult> Start() override;
  void Quit() override;

  engine::Camera* UICamera() override;

  uint64_t OpenWindow(engine::UIOpenParams params, engine::MessageArgs args) override;
  engine::Task<uint64_t> OpenWindowAsync(engine::UIOpenParams params,
                                         engine::MessageArgs args) override;

  bool IsExistUI(const std::string& name, bool isShow = false) override;
  bool IsExistUI() override;
  bool IsExistUI(int sortingLayerId) override;
  bool IsExistWaitUI(const std::string& name) override;
  bool IsExistWaitUI() override;

  void SendMessage(uint64_t id, const std::string& msgName,
                   const engine::MessageArgs& args = {}) override;
  void SendMessage(const std::string& name, const std::string& msgName,
                   const engine::MessageArgs& args = {}) override;

  void EnqueueUI(OpenParam record) override;
  uint64_t DequeueUI() override;
  engine::Task<uint64_t> DequeueUIAsync() override;
  bool WaitInQueue() override;
  bool WaitInQueue(const std::string& name) override;

  uint64_t PushUI(OpenParam record) override;
  engine::Task<uint64_t> PushUIAsync(OpenParam record) override;
  void PopUI() override;
  engine::Task<void> PopUIAsync() override;
  bool WaitInStack() override;
  bool WaitInStack(const std::string& name) override;

  engine::ScriptBehaviour* GetBehaviour(uint64_t id) override;
  std::vector<uint64_t> FindUI(const std::string& name) override;

  void ShowUI(uint64_t id, const engine::MessageArgs& args = {}) override;
  void ShowUI(const std::string& name, const engine::MessageArgs& args = {}) override;
  void HideUI(uint64_t id, const engine::MessageArgs& args = {}) override;
  void HideUI(const std::string& name, const engine::MessageArgs& args = {}) override;
  void CloseUI(uint64_t id) override;
  void CloseUI(const std::string& name) override;

  int AddModelUI(const std::string& name) override;
  int RemoveModelUI(const std::string& name) override;

 private:
  struct NameSearch {
    std::vector<uint64_t> ids;
    std::string name;  // the full name of the first match, or name + ".prefab"
  };
  NameSearch SearchName(const std::string& name);
  std::shared_ptr<engine::UIEntity> Find(uint64_t id);
  /// Registers a freshly opened window; its id, or 0 (logged) when the kit gave none.
  uint64_t Register(const std::string& templateName, std::shared_ptr<engine::UIEntity> window);
  void Deliver(engine::UIEntity& window, const std::string& msgName,
               const engine::MessageArgs& args);
  void Prune();
  void Unpend(const std::string& templateName);

  engine::UIKit* m_uiKit = nullptr;
  std::multiset<std::string> m_waitUIEntitySet;
  std::vector<std::pair<uint64_t, std::shared_ptr<engine::UIEntity>>> m_uiEntityMap;
  std::set<std::string> m_uiStack;
  std::deque<OpenParam> m_openParamQueue;
  std::vector<OpenParam> m_openParamStack;
  // Tells a pending awaitable open whether the manager still exists when the kit answers.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace game
