// The run statistics: named counters of what happened in play.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
}

namespace game {

/// One per Engine: the record of named integer counters (damage dealt, energy used, ...) and of the
/// save and load lines. The first one created becomes the instance and survives scene loads; a
/// later copy destroys its own object at creation. Nothing clears the counters: they accumulate
/// over every run of the process until a loaded run replaces both lists with its saved ones.
/// Main thread only.
class PlayerStatTracking : public engine::Component {
 public:
  /// One counter; `name` keeps the letter case of its first use.
  struct Stat {
    std::string name;
    int32_t value = 0;

    void Describe(engine::FieldVisitor& v);
  };

  /// The instance, or null before the first one is created (and after it is destroyed).
  static PlayerStatTracking* main();

  /// Adds `amount` (losses are negative) to the first counter whose name matches without regard
  /// to case; appends a new counter with that name and amount when none does.
  void AddStat(const std::string& name, int amount);

  /// The same match as AddStat; the counter's value becomes `value`, or a new counter is
  /// appended.
  void SetStat(const std::string& name, int value);

  void Describe(engine::FieldVisitor& v) override;

  /// One line per save or load of the run, oldest first.
  std::vector<std::string> gamesSavedandLoaded;
  /// The counters in order of first use.
  std::vector<Stat> stats;

 protected:
  void OnCreate() override;

 private:
  // The first counter whose name matches without regard to case, or null.
  Stat* Find(const std::string& name);
};

}  // namespace game
