// What starting a run from the menu needs of the run settings, reached from below the run layer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace game {

class RunType;

/// The run-settings object and the run director's click-block list as the app service sees them
/// when the menu starts a run. The run layer implements it (its run-settings object) and
/// registers where to find it; the app service only asks. Main thread only.
class IRunSettings {
 public:
  /// Answers the live implementation, or null when there is none (no object yet, or it is gone).
  using Provider = std::function<IRunSettings*()>;

  virtual ~IRunSettings() = default;

  /// Sets where the implementation is found; an empty provider unregisters. Cleared with every
  /// Engine, so a provider never outlives the objects it answers with.
  static void Register(Provider provider);
  /// The registered implementation, or null.
  static IRunSettings* Registered();

  virtual void SetSkipTutorialWelcome(bool skip) = 0;
  virtual bool HasRunType() const = 0;
  virtual void GiveRunType(std::shared_ptr<RunType> runType) = 0;
  /// Demo build: only the first character and costume may start a run.
  virtual bool IsDemo() const = 0;
  /// The interface tutorial is due: the return prompts follow a run only then.
  virtual bool DoUITutorial() const = 0;
  /// Empties the click-block list, so that a run from the menu begins unblocked.
  virtual void ClearClickBlocks() = 0;
  /// Takes the chosen character and costume and readies the next game scene for a new run.
  virtual void BeginNewRun(int32_t characterNumber, int32_t costumeNumber) = 0;
  /// The character chosen for the run, as its CharacterName value (Any 0, Purse 1, Satchel 2,
  /// Tote 3, CR8 4).
  virtual int32_t ChosenCharacter() const = 0;
  /// The ID of the chosen run variant; 0 before one is chosen.
  virtual int32_t RunTypeId() const = 0;
};

}  // namespace game
