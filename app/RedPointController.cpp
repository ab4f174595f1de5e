/*
 * Keeps a tree of counters addressed by dotted paths, built once in Start from the red-point
 * table. Numbers are set on leaves; a parent's number is the sum of its children, and badges
 * registered on a node are called back when it changes. The controller's calls look the node up
 * with Find and do nothing if there is none, so numbers and badges that arrive before Start has
 * built the tree are dropped.
 */
#include "app/RedPointController.h"

#include <algorithm>
#include <vector>

#include "app/ITable.h"
#include "app/Tables.h"
#include "engine/core/Log.h"
#include "engine/service/Injector.h"

namespace game {

namespace {

// Splits at each dot: "a.b" gives "a" and "b". An empty path still gives one empty segment, which
// is why AddPath turns empty paths away first.
std::vector<std::string> Segments(const std::string& path) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    const size_t dot = path.find('.', start);
    out.push_back(path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) return out;
    start = dot + 1;
  }
}

}  // namespace

void RedPointNode::SetRedPointNum(int redPointNum) {
  // A node with children holds a sum, which a directly set number would contradict. The logged
  // message says that only nodes of the lowest level can be set.
  if (!childNodes_.empty()) {
    engine::Log::Error("只可以设置最下一层节点");
    return;
  }
  pointNum_ = redPointNum;
  NotifyPointNumChange();
  if (parent_) parent_->RecountFromChildren();
}

void RedPointNode::RecountFromChildren() {
  int sum = 0;
  for (const auto& [name, child] : childNodes_) sum += child->pointNum_;
  // An unchanged sum stops here, so the parent's badges aren't called for nothing.
  if (sum == pointNum_) return;
  pointNum_ = sum;
  NotifyPointNumChange();
}

// Adds the badge and calls it at once with the current number, so it needn't wait for the next
// change. A badge already registered is neither added again nor called.
void RedPointNode::RegisterModifyAction(IRedPointComp* comp) {
  if (!comp) return;
  {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (std::find(_numModifyBehaviours.begin(), _numModifyBehaviours.end(), comp) !=
        _numModifyBehaviours.end())
      return;
    _numModifyBehaviours.push_back(comp);
  }
  // Called after the lock is released, so this first callback doesn't hold up other threads using
  // the list.
  comp->OnNumModifyAction(*this);
}

void RedPointNode::RemoveModifyAction(IRedPointComp* comp) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  std::erase(_numModifyBehaviours, comp);
}

void RedPointNode::NotifyPointNumChange() {
  // Held through the callbacks, so a removal from another thread waits until the walk is over. The
  // mutex is recursive because a callback may register or remove badges on this same node.
  std::lock_guard<std::recursive_mutex> hold(lock_);
  // A badge may remove itself, register another or be destroyed in its own callback, so the
  // walk goes over a copy, and a listener removed meanwhile is skipped.
  const std::vector<IRedPointComp*> listeners = _numModifyBehaviours;
  for (IRedPointComp* comp : listeners) {
    if (std::find(_numModifyBehaviours.begin(), _numModifyBehaviours.end(), comp) ==
        _numModifyBehaviours.end())
      continue;
    comp->OnNumModifyAction(*this);
  }
}

// Paths with a common start share nodes: "a.b" and "a.c" make one "a" with two children. The child
// keeps a plain pointer to this node, which owns it.
RedPointNode& RedPointNode::ChildOrNew(const std::string& name) {
  auto& slot = childNodes_[name];
  if (!slot) slot = std::make_unique<RedPointNode>(name, this);
  return *slot;
}

RedPointNode* RedPointNode::Child(const std::string& name) const {
  const auto found = childNodes_.find(name);
  return found == childNodes_.end() ? nullptr : found->second.get();
}

void RedPointController::Inject(engine::Injector& in) { in(_table, "_table"); }

engine::Task<void> RedPointController::Start() {
  // Made before the table check, so without a table lookups find a bare root and return null.
  _rootPoint = std::make_unique<RedPointNode>("Root", nullptr);
  const cfg::Game::DTRedPoint* paths =
      _table ? _table->GetDataTable<cfg::Game::DTRedPoint>() : nullptr;
  if (!paths) {
    engine::Log::Error("RedPointController: no red-point table, so no notification dots");
    co_return;
  }
  _tbRedPoint = paths->Data();
  // These point at strings inside _tbRedPoint, so it has to be filled first.
  for (const std::string* path : {&_tbRedPoint.Daily(), &_tbRedPoint.MainQuest(),
                                  &_tbRedPoint.Talent(), &_tbRedPoint.DailyQuest()})
    AddPath(*path);
  co_return;
}

void RedPointController::AddPath(const std::string& path) {
  if (path.empty()) return;
  RedPointNode* node = _rootPoint.get();
  for (const std::string& segment : Segments(path)) node = &node->ChildOrNew(segment);
}

RedPointNode* RedPointController::Find(const std::string& key) const {
  RedPointNode* node = _rootPoint.get();
  if (!node) return nullptr;
  for (const std::string& segment : Segments(key)) {
    node = node->Child(segment);
    if (!node) return nullptr;
  }
  return node;
}

void RedPointController::ModifyRedPointNum(const std::string& key, int num) {
  // The result is held at 0 or above: a node at 2 changed by -5 ends at 0. SetRedPointNum below
  // passes its number on as given.
  if (RedPointNode* node = Find(key)) node->SetRedPointNum(std::max(0, node->PointNum() + num));
}

void RedPointController::SetRedPointNum(const std::string& key, int num) {
  if (RedPointNode* node = Find(key)) node->SetRedPointNum(num);
}

void RedPointController::RegisterRedPoint(const std::string& key, IRedPointComp* comp) {
  if (RedPointNode* node = Find(key)) node->RegisterModifyAction(comp);
}

void RedPointController::RemoveRedPoint(const std::string& key, IRedPointComp* comp) {
  if (RedPointNode* node = Find(key)) node->RemoveModifyAction(comp);
}

}  // namespace game
