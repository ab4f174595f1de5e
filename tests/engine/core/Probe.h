// A component that records which hooks ran, shared by the core tests.
#pragma once

#include <string>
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

 private:
  void Note(const char* hook) { journal_->push_back(label_ + ":" + hook); }
  std::vector<std::string>* journal_;
  std::string label_;
};

}  // namespace enginetest
