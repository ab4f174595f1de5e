// The notification-dot service: the tree of dots over menu buttons.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/DRRedPoint.h"

namespace game {

class RedPointNode;

/// A badge that listens to one node of the dot tree.
class IRedPointComp {
 public:
  virtual ~IRedPointComp() = default;
  /// Called with the node whose count changed (or was set to the same count).
  virtual void OnNumModifyAction(RedPointNode& node) = 0;
};

/// One named counter of the dot tree. A node with children holds the sum of its children's
/// counts; only a node without children is set directly. Created and owned by the service.
class RedPointNode {
 public:
  RedPointNode(std::string name, RedPointNode* parent)
      : nodeName_(std::move(name)), parent_(parent) {}
  RedPointNode(const RedPointNode&) = delete;
  RedPointNode& operator=(const RedPointNode&) = delete;

  const std::string& NodeName() const { return nodeName_; }
  int PointNum() const { return pointNum_; }
  RedPointNode* Parent() const { return parent_; }

  /// A node with children refuses with a log line. Otherwise stores the count, notifies this
  /// node's listeners, and lets the parent (only the parent) recount its children.
  void SetRedPointNum(int redPointNum);
  /// Adds the listener and calls it at once with this node. A listener already listening is not
  /// added twice.
  void RegisterModifyAction(IRedPointComp* comp);
  void RemoveModifyAction(IRedPointComp* comp);

  /// The child of that name, made when missing.
  RedPointNode& ChildOrNew(const std::string& name);
  RedPointNode* Child(const std::string& name) const;

 private:
  void NotifyPointNumChange();
  void RecountFromChildren();

  std::string nodeName_;
  int pointNum_ = 0;
  RedPointNode* parent_;
  std::map<std::string, std::unique_ptr<RedPointNode>> childNodes_;
  std::vector<IRedPointComp*> _numModifyBehaviours;
  std::recursive_mutex lock_;
};

/// Reached through the service core. A key is a path of segments joined by ".", walked from the
/// root; a key that names no node is ignored without a message.
class IRedPoint {
 public:
  virtual ~IRedPoint() = default;
  /// The red-point table's one row, empty before the start step.
  virtual const cfg::Game::DRRedPoint& RedPointTable() const = 0;
  /// Adds num to a leaf's count, never going below 0.
  virtual void ModifyRedPointNum(const std::string& key, int num) = 0;
  /// Sets a leaf's count.
  virtual void SetRedPointNum(const std::string& key, int num) = 0;
  /// Adds a listener to the node and calls it at once, so a badge shows the current state.
  virtual void RegisterRedPoint(const std::string& key, IRedPointComp* comp) = 0;
  virtual void RemoveRedPoint(const std::string& key, IRedPointComp* comp) = 0;
};

}  // namespace game
