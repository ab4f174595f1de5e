// The cross-run progress file: the won run variants and every item and enemy ever met.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/save/SaveFile.h"
#include "items/CharacterName.h"

namespace engine {
class GameObject;
class SaveFolder;
}  // namespace engine

namespace game {

class RunType;

/// One per scene that needs it (the menu and the game scene). At its first frame it reads
/// "kvbMeta.sav" (the won list under "metaProgress", the discovered names under
/// "itemsDiscovered"); every new discovery and every new won record writes the whole file again,
/// both lists, as one atomic commit, so a failed write keeps the last good file whole. A file that
/// can't be read is moved aside as "kvbMeta.sav.damaged" and the lists start empty. The flag that
/// a new variant was won lives in the save library's default file. Main thread only.
class MetaProgressSaveManager : public engine::Component {
 public:
  /// One won combination of character, variant and iron-man flag.
  struct RunCompleted {
    /// The asset name of the won RunType.
    std::string runType;
    CharacterName character = CharacterName::Any;
    bool ironMan = false;

    bool operator==(const RunCompleted&) const = default;
  };

  static constexpr const char* kFileName = "kvbMeta.sav";
  /// The default file's key of the flag that a new variant was won.
  static constexpr const char* COMPLETED_RUNTYPE_KEY = "COMPLETED_RUNTYPE_KEY";
  /// Where the files live; null: the running engine's data folder. Tests put a folder on a file
  /// layer in memory here; it must outlive its use.
  static inline const engine::SaveFolder* folder = nullptr;

  /// The settings of the progress file (its name, in `folder`).
  void SetupSettings();
  /// Reads both lists (empty when the file or a key is absent) and logs their counts. A damaged
  /// file is logged and moved aside, and the lists start empty; a file the system can't read is
  /// logged and left alone, and nothing is written over it while this component lives.
  void Load();
  /// Records the object's item key (its display name) as discovered the first time it is met
  /// and writes the file. True when a new key was written; false for a null object, a known key
  /// or a write that failed (logged; the key stays in memory). Called for every item at
  /// start-up and every dying enemy.
  bool FindNewItem(engine::GameObject* object);
  /// Writes the file, retrying once as a fresh file when the first commit fails. False when no
  /// file is set up or both commits failed (logged; the old file stays whole).
  bool SaveItems();
  /// Whether the key was ever met (exact, case-sensitive).
  bool FoundItem(const std::string& name) const;
  /// Records the current run (the run settings' character, variant and iron-man flag) as won,
  /// raises the flag and writes the file, unless the same record is already held. True when a
  /// new record was added and written.
  bool AddNew();
  /// Writes the file and logs the count of won records; false (logged) when no file is set up
  /// or the commit failed.
  bool Save();
  /// The flag in the default file: false when absent or unreadable (logged).
  static bool CompleteRunType();
  /// Stores the flag in the default file, keeping the rest of that file. False (logged) when the
  /// file can't be read or written; a damaged default file is left as it is.
  static bool SetCompleteRunType(bool value);
  /// Whether `character` has won `runType` (by asset name), in iron-man mode when
  /// `mustBeIronMan`. A null variant has never been won.
  bool RunTypeCompleted(const RunType* runType, CharacterName character, bool mustBeIronMan) const;

  /// The progress file; unset until set up.
  std::optional<engine::SaveSettings> settings;
  /// The won records in the order won.
  std::vector<RunCompleted> runsCompleted;
  /// Item keys of every item and enemy met, each once, in the order first met.
  std::vector<std::string> itemsDiscovered;

 protected:
  void OnFirstFrame() override;

 private:
  // Commits both lists as the file's whole new content; false (logged) on failure.
  bool Commit();

  // The file is there but could not be read: writing would replace it with less.
  bool unreadable_ = false;
};

}  // namespace game
