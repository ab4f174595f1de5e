/*
 * Opens windows through the UI kit and tracks them by the instance id of their root object.
 * Direct, queued and stacked opens all end in OpenWindow or OpenWindowAsync, which choose the
 * behaviour, ask the kit for the window and hand it to Register. Later calls reach a window by id
 * through Find, or by name through SearchName and then by id. Start must have fetched the kit
 * before a window can open; without it an open is logged and answers 0.
 */
#include "framework/UIManager.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/service/ServiceCore.h"
#include "engine/uikit/IUIRouter.h"
#include "engine/uikit/ScriptHost.h"
#include "engine/uikit/UIEntity.h"
#include "engine/uikit/UIKit.h"
#include "engine/uikit/UIPage.h"
#include "framework/CUIBehaviour.h"
#include "framework/PatternRouter.h"
#include "framework/UIExtraEventConst.h"
#include "framework/WindowClassRegistry.h"

namespace game {
namespace {

// A window name matches a searched name when it is that name, or that name after a "/": so
// "UIShop.prefab" finds "Prefabs/UI/UIShop.prefab" but not "Prefabs/UI/XUIShop.prefab".
bool NameMatches(const std::string& windowName, const std::string& search) {
  if (windowName == search) return true;
  // Past this test the window name is longer than the search, so `start` is at least 1 and `start
  // - 1` cannot wrap around.
  if (windowName.size() <= search.size()) return false;
  size_t start = windowName.size() - search.size();
  return windowName.compare(start, search.size(), search) == 0 && windowName[start - 1] == '/';
}

// The kit owns its router; the one the boot bound stays the core's, so the kit gets a pass-through
// to it. The bound router is made before the kit and so outlives it. A core built without the
// boot (tests, tools) gets a PatternRouter of its own.
class ForwardRouter final : public engine::IUIRouter {
 public:
  explicit ForwardRouter(engine::IUIRouter& bound) : m_bound(bound) {}
  bool Route(const std::string& name, std::string& loadPath) override {
    return m_bound.Route(name, loadPath);
  }

 private:
  engine::IUIRouter& m_bound;
};

std::unique_ptr<engine::IUIRouter> BoundRouter(engine::ServiceCore& core,
                                               const std::string& rootDir) {
  if (engine::IUIRouter* bound = core.Get<engine::IUIRouter>())
    return std::make_unique<ForwardRouter>(*bound);
  return std::make_unique<PatternRouter>(rootDir);
}

}  // namespace

UIManager::UIManager() = default;

UIManager::~UIManager() = default;

engine::Task<engine::StepResult> UIManager::Start() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  m_uiKit = core ? core->Get<engine::UIKit>() : nullptr;
  if (m_uiKit) {
    m_uiKit->SetRouter(BoundRouter(*core, m_uiKit->rootDir()));
  } else {
    engine::Log::Error("UIManager: no UI kit is bound, so no window can open");
  }
  // The result is the same without a kit: the start goes on, and each later open answers 0.
  co_return std::nullopt;
}

// Drops just the kit pointer; the registry stays, and CloseUI then destroys the objects of a
// window itself.
void UIManager::Quit() { m_uiKit = nullptr; }

engine::Camera* UIManager::UICamera() { return m_uiKit ? m_uiKit->camera() : nullptr; }

uint64_t UIManager::OpenWindow(engine::UIOpenParams params, engine::MessageArgs args) {
  Prune();
  // Copied first, because `params` is moved into the kit before Register needs the name for its
  // log line.
  std::string templateName = params.name;
  // A behaviour supplied by the caller wins over the class registered for the template.
  if (!params.behaviour) params.behaviour = WindowClassRegistry::Create(templateName);
  if (!m_uiKit) return Register(templateName, nullptr);
  return Register(templateName, m_uiKit->Open(std::move(params), args));
}

engine::Task<uint64_t> UIManager::OpenWindowAsync(engine::UIOpenParams params,
                                                  engine::MessageArgs args) {
  std::string templateName = params.name;
  if (!params.behaviour) params.behaviour = WindowClassRegistry::Create(templateName);
  if (!m_uiKit) co_return Register(templateName, nullptr);
  // Taken before the await, since the manager may be destroyed while the kit loads; members may be
  // touched afterwards only if this has not expired.
  std::weak_ptr<int> alive = m_alive;
  m_waitUIEntitySet.insert(templateName);
  std::shared_ptr<engine::UIEntity> window;
  try {
    window = co_await m_uiKit->OpenAsync(std::move(params), std::move(args));
  } catch (...) {
    // A failed open must also give back its pending entry, or IsExistWaitUI would report it for
    // ever.
    if (!alive.expired()) Unpend(templateName);
    throw;
  }
  // With the manager gone there is no registry to enter the window in, so the opener gets 0, as
  // for a failed open.
  if (alive.expired()) co_return 0;
  Unpend(templateName);
  Prune();
  co_return Register(templateName, std::move(window));
}

uint64_t UIManager::Register(const std::string& templateName,
                             std::shared_ptr<engine::UIEntity> window) {
  engine::GameObject* root = window ? window->root() : nullptr;
  if (!root) {
    engine::Log::Error("UIManager: the window '" + templateName + "' could not be opened");
    return 0;
  }
  uint64_t id = root->InstanceId();
  // The first entry is kept, so an id stands for one open window; the caller still gets an id that
  // works.
  if (Find(id)) {
    engine::Log::Error("UIManager: a window is already registered under the id " +
                       std::to_string(id));
    return id;
  }
  m_uiEntityMap.emplace_back(id, std::move(window));
  return id;
}

void UIManager::Unpend(const std::string& templateName) {
  auto it = m_waitUIEntitySet.find(templateName);
  // Erases by iterator to remove a single entry; erasing by name would remove them all. With two
  // opens of "A.prefab" pending, the first to finish takes the count from 2 to 1 and the name
  // still counts as waiting.
  if (it != m_waitUIEntitySet.end()) m_waitUIEntitySet.erase(it);
}

void UIManager::Prune() {
  std::erase_if(m_uiEntityMap, [](const auto& entry) { return !entry.second->IsOpen(); });
}

// Skips a window that is no longer open but leaves its entry for Prune, so a lookup does not
// change the registry. The shared pointer keeps the window alive while the caller uses it.
std::shared_ptr<engine::UIEntity> UIManager::Find(uint64_t id) {
  for (auto& [key, window] : m_uiEntityMap)
    if (key == id && window->IsOpen()) return window;
  return nullptr;
}

UIManager::NameSearch UIManager::SearchName(const std::string& name) {
  Prune();
  NameSearch result{{}, name + ".prefab"};
  bool fixed = false;
  for (auto& [id, window] : m_uiEntityMap) {
    if (!NameMatches(window->name(), result.name)) continue;
    result.ids.push_back(id);
    if (!fixed) {
      // From the first match on, the search is for its full name. "UIShop" starts as
      // "UIShop.prefab"; once "Prefabs/UI/UIShop.prefab" is found, a later "Other/UIShop.prefab"
      // no longer matches.
      result.name = window->name();
      fixed = true;
    }
  }
  return result;
}

// Compares the whole window name, without the "/" rule of SearchName. The first window of that
// name decides the answer.
bool UIManager::IsExistUI(const std::string& name, bool isShow) {
  Prune();
  const std::string exact = name + ".prefab";
  for (auto& [id, window] : m_uiEntityMap)
    if (window->name() == exact) return !isShow || window->root()->activeSelf();
  return false;
}

bool UIManager::IsExistUI() {
  Prune();
  return !m_uiEntityMap.empty();
}

// Hidden windows on the layer do not count.
bool UIManager::IsExistUI(int sortingLayerId) {
  Prune();
  for (auto& [id, window] : m_uiEntityMap)
    if (window->sortingLayerId() == sortingLayerId && window->root()->activeSelf()) return true;
  return false;
}

bool UIManager::IsExistWaitUI(const std::string& name) {
  // Looks for the exact template name, so "UIShop" finds a pending "UIShop.prefab" but no name
  // with a folder before it.
  return m_waitUIEntitySet.count(name + ".prefab") > 0;
}

bool UIManager::IsExistWaitUI() { return !m_waitUIEntitySet.empty(); }

void UIManager::Deliver(engine::UIEntity& window, const std::string& msgName,
                        const engine::MessageArgs& args) {
  engine::UIPage* page = window.page();
  engine::Component* handler = page ? page->mainHandler.Get() : nullptr;
  // A null handler also casts to null, so a window without a page, a main handler or a script host
  // drops the message silently.
  if (auto* host = dynamic_cast<engine::ScriptHost*>(handler))
    host->SendMessageQueued(msgName, args);
}

void UIManager::SendMessage(uint64_t id, const std::string& msgName,
                            const engine::MessageArgs& args) {
  if (auto window = Find(id)) Deliver(*window, msgName, args);
}

void UIManager::SendMessage(const std::string& name, const std::string& msgName,
                            const engine::MessageArgs& args) {
  // The loop keeps the temporary search result alive to its end. Each id is looked up anew, so a
  // window closed by an earlier message is skipped.
  for (uint64_t id : SearchName(name).ids) SendMessage(id, msgName, args);
}

void UIManager::EnqueueUI(OpenParam record) {
  // The name is read before the record is moved away; the entry counts as waiting until it is
  // dequeued.
  m_waitUIEntitySet.insert(record.templateName);
  m_openParamQueue.push_back(std::move(record));
}

uint64_t UIManager::DequeueUI() {
  if (m_openParamQueue.empty()) return 0;
  OpenParam record = std::move(m_openParamQueue.front());
  // The record leaves the queue before its window opens, so a dequeue made during the open takes
  // the next record.
  m_openParamQueue.pop_front();
  Unpend(record.templateName);
  record.InstanceId = OpenWindow(record.TakeKitParams(), record.params);
  return record.InstanceId;
}

engine::Task<uint64_t> UIManager::DequeueUIAsync() {
  if (m_openParamQueue.empty()) co_return 0;
  OpenParam record = std::move(m_openParamQueue.front());
  m_openParamQueue.pop_front();
  // The pending entry of the queue gives way to that of the awaitable open.
  Unpend(record.templateName);
  co_return co_await OpenWindowAsync(record.TakeKitParams(), record.params);
}

bool UIManager::WaitInQueue() { return !m_openParamQueue.empty(); }

bool UIManager::WaitInQueue(const std::string& name) {
  return std::any_of(m_openParamQueue.begin(), m_openParamQueue.end(),
                     [&](const OpenParam& r) { return r.name == name; });
}

// Hides the window on top, then opens the new one above it. If the open fails, the record stays on
// the stack with the id 0, and PopUI must still be called to remove it and show the window below.
uint64_t UIManager::PushUI(OpenParam record) {
  if (!m_openParamStack.empty())
    if (auto top = Find(m_openParamStack.back().InstanceId)) top->Hide();
  m_openParamStack.push_back(std::move(record));
  OpenParam& top = m_openParamStack.back();
  top.InstanceId = OpenWindow(top.TakeKitParams(), top.params);
  return top.InstanceId;
}

engine::Task<uint64_t> UIManager::PushUIAsync(OpenParam record) {
  if (!m_openParamStack.empty())
    if (auto top = Find(m_openParamStack.back().InstanceId)) top->Hide();
  std::weak_ptr<int> alive = m_alive;
  m_openParamStack.push_back(std::move(record));
  // Found again after the await by this position: the stack may have changed meanwhile.
  const size_t index = m_openParamStack.size() - 1;
  // Parameters and arguments go into locals, so that nothing refers into the stack during the
  // await, when a push could move its records.
  engine::UIOpenParams kit = m_openParamStack.back().TakeKitParams();
  engine::MessageArgs args = m_openParamStack.back().params;
  uint64_t id = co_await OpenWindowAsync(std::move(kit), std::move(args));
  // The manager is checked first, since the stack is its member. A third record has index 2; if it
  // was popped during the open, the size is 2 and no id is written.
  if (!alive.expired() && index < m_openParamStack.size()) m_openParamStack[index].InstanceId = id;
  co_return id;
}

void UIManager::PopUI() {
  if (m_openParamStack.empty()) return;
  uint64_t id = m_openParamStack.back().InstanceId;
  m_openParamStack.pop_back();
  CloseUI(id);
  // The window below was only hidden by the push, so it is shown again rather than rebuilt.
  if (!m_openParamStack.empty())
    if (auto below = Find(m_openParamStack.back().InstanceId)) below->Show();
}

engine::Task<void> UIManager::PopUIAsync() {
  // The whole pop happens here; nothing is awaited.
  PopUI();
  co_return;
}

bool UIManager::WaitInStack() { return !m_openParamStack.empty(); }

bool UIManager::WaitInStack(const std::string& name) {
  // Compares the record's own name, not its template name, so no ".prefab" is involved.
  return std::any_of(m_openParamStack.begin(), m_openParamStack.end(),
                     [&](const OpenParam& r) { return r.name == name; });
}

engine::ScriptBehaviour* UIManager::GetBehaviour(uint64_t id) {
  auto window = Find(id);
  // Takes the script host on the root object, whereas Deliver goes through the page's main
  // handler.
  auto* host = window ? window->root()->GetComponent<engine::ScriptHost>() : nullptr;
  return host ? host->behaviour() : nullptr;
}

std::vector<uint64_t> UIManager::FindUI(const std::string& name) { return SearchName(name).ids; }

void UIManager::ShowUI(uint64_t id, const engine::MessageArgs& args) {
  auto window = Find(id);
  if (!window) return;
  // The message is sent before the window is shown; HideUI likewise sends its own before hiding.
  Deliver(*window, UIExtraEventConst::ShowUI, args);
  window->Show();
}

void UIManager::ShowUI(const std::string& name, const engine::MessageArgs& args) {
  for (uint64_t id : SearchName(name).ids) ShowUI(id, args);
}

void UIManager::HideUI(uint64_t id, const engine::MessageArgs& args) {
  auto window = Find(id);
  if (!window) return;
  Deliver(*window, UIExtraEventConst::HideUI, args);
  window->Hide();
}

void UIManager::HideUI(const std::string& name, const engine::MessageArgs& args) {
  for (uint64_t id : SearchName(name).ids) HideUI(id, args);
}

void UIManager::CloseUI(uint64_t id) {
  // Searches the registry directly, not through Find, so an entry whose window is no longer open
  // is removed too.
  auto it = std::find_if(m_uiEntityMap.begin(), m_uiEntityMap.end(),
                         [id](const auto& entry) { return entry.first == id; });
  if (it == m_uiEntityMap.end()) return;
  std::shared_ptr<engine::UIEntity> window = std::move(it->second);
  // The entry goes before the window is closed, so a nested close of the same id finds nothing;
  // the local pointer keeps the window alive until the end.
  m_uiEntityMap.erase(it);
  if (m_uiKit) {
    m_uiKit->Close(window);
  } else {
    window->DestroyObjects();
  }
}

void UIManager::CloseUI(const std::string& name) {
  // The search must come before the closing, which removes the entries it reads.
  NameSearch search = SearchName(name);
  for (uint64_t id : search.ids) CloseUI(id);
  // The kit may also hold windows of that name that were not opened through the manager.
  if (m_uiKit) m_uiKit->Close(search.name);
}

int UIManager::AddModelUI(const std::string& name) {
  // The names form a set: adding "A" twice gives 1 both times, and one removal brings the count
  // back to 0.
  m_uiStack.insert(name);
  return static_cast<int>(m_uiStack.size());
}

int UIManager::RemoveModelUI(const std::string& name) {
  m_uiStack.erase(name);
  return static_cast<int>(m_uiStack.size());
}

}  // namespace game
