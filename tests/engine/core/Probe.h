// A component that records which hooks ran, shared by the core tests.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace enginetest {

/// Appends "<label>:<hook>" to a shared journal for every hook the engine calls.
class Probe : public engine::Component {
 public:
  Probe(std::vector<std::string>* journal, std::string label)
      : journal_(journal), label_(std::move(label)) {}
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnDisable() override { Note("disable"); }
  void OnFirstFrame() override { Note("first"); }
  void OnFrame() override { Note("frame"); }
  void OnFixedStep() override { Note("fixed"); }
  void OnLateFrame() override { Note("late"); }
  void OnDestroy() override { Note("destroy"); }

  /// Makes one hook ("create", "frame", ...) throw once journaled, as faulty game code would.
  void ThrowFrom(std::string hook) { throwFrom_ = std::move(hook); }

 private:
  void Note(const std::string& hook) {
    journal_->push_back(label_ + ":" + hook);
    if (hook == throwFrom_) throw std::runtime_error("broken " + hook);
  }
  std::vector<std::string>* journal_;
  std::string label_;
  std::string throwFrom_;
};

}  // namespace enginetest
