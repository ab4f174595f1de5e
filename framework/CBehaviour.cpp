#include "framework/CBehaviour.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/service/Injector.h"
#include "engine/service/ServiceCore.h"
#include "framework/CComponent.h"
#include "framework/ShortTypeName.h"

namespace game {
namespace {

uint64_t LocalMillisecondsSince1970() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  auto utcMs = duration_cast<milliseconds>(now.time_since_epoch()).count();
  return static_cast<uint64_t>(utcMs + int64_t(local.tm_gmtoff) * 1000);
}

}  // namespace

CBehaviour::CBehaviour() : m_instanceId(GenerateId()), m_behaviorId(m_instanceId) {}

CBehaviour::~CBehaviour() {
  if (m_parent) m_parent->RemoveChild(this);
  for (auto& [id, child] : m_children) child->m_parent = nullptr;
}

uint64_t CBehaviour::GenerateId() {
  static uint64_t next = 0;
  if (next == 0) next = LocalMillisecondsSince1970();
  return next++;
}

void CBehaviour::Inject(engine::Injector&) {}

void CBehaviour::Bind(VariableBinder&) {}

std::string CBehaviour::ClassName() const { return ShortTypeName(typeid(*this)); }

void CBehaviour::SetParent(CBehaviour* parent) {
  if (!parent) throw std::invalid_argument("cant set parent null: " + ClassName());
  if (m_parent == parent) {
    engine::Log::Error("the parent is set twice: " + ClassName() +
                       " parent: " + m_parent->ClassName());
    return;
  }
  if (m_parent) m_parent->RemoveChild(this);
  m_parent = parent;
  parent->AddChild(this);
}

void CBehaviour::AddChild(CBehaviour* child) {
  for (auto& [id, c] : m_children)
    if (id == child->BehaviorId())
      throw std::invalid_argument(ClassName() + " has a child with the id " + std::to_string(id) +
                                  " already");
  m_children.emplace_back(child->BehaviorId(), child);
}

void CBehaviour::RemoveChild(CBehaviour* child) {
  std::erase_if(m_children, [child](const auto& entry) { return entry.second == child; });
}

void CBehaviour::Dispose() {
  if (m_instanceId == 0) return;
  m_instanceId = 0;
  auto children = std::exchange(m_children, {});
  for (auto& [id, child] : children) {
    child->m_parent = nullptr;
    child->Dispose();
  }
  OnDestroy();
  if (m_parent) m_parent->RemoveChild(this);
  m_parent = nullptr;
}

void CBehaviour::OnCreate() {
  if (auto* bindings = dynamic_cast<CComponent*>(host())) {
    CComponent::InjectBindings(*bindings, *this);
  } else if (engine::ServiceCore* core = engine::ServiceCore::Main()) {
    // The engine's own script host has no named bindings, so only services are filled.
    core->Inject(*this);
  }
  ScriptBehaviour::OnCreate();
  DoAwake();
}

void CBehaviour::OnFirstFrame() {
  ScriptBehaviour::OnFirstFrame();
  DoStart();
}

void CBehaviour::OnFrame() {
  // By id, since a child's step may add or remove children.
  std::vector<uint64_t> ids;
  for (auto& [id, child] : m_children) ids.push_back(id);
  for (uint64_t id : ids)
    if (CBehaviour* child = GetChild<CBehaviour>(id)) child->OnFrame();
  DoUpdate();
}

void CBehaviour::OnDestroy() {
  if (m_destroyed) return;
  m_destroyed = true;
  ScriptBehaviour::OnDestroy();
  DoDestroy();
}

}  // namespace game
