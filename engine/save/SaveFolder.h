// The data folder of the save library: where its named files live and how one is committed whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/save/FileLayer.h"

namespace engine {

/// A folder of save files, on a FileLayer. File names are relative to the folder and may name
/// sub-folders ("slots/a.sav"); an empty name, an absolute path, a ".." part or a name ending in
/// ".tmp" (the library's temporary files) is refused with SaveError(BadPath). A cheap value:
/// copies share the layer, which must outlive them.
class SaveFolder {
 public:
  using Clock = FileLayer::Clock;

  SaveFolder(std::string root, FileLayer& files);
  /// The running engine's data folder (EngineOptions::dataDir) on the real disk. Throws
  /// SaveError(Io) when no engine runs or it has no data folder.
  static SaveFolder Default();

  const std::string& root() const { return root_; }
  FileLayer& files() const { return *files_; }

  /// The full path of a file name (see the class comment for what is refused).
  std::string PathOf(const std::string& name) const;

  bool Exists(const std::string& name) const;
  /// When the file was last written; nullopt when it is absent.
  std::optional<Clock::time_point> LastWriteTime(const std::string& name) const;
  /// Removes the file (and a temporary left by a crash); a missing file is no error. Throws
  /// SaveError(Io) when the file is there and stays.
  void Delete(const std::string& name) const;
  /// Moves a file that can't be read out of the way: it is renamed to "<name>.damaged" (over an
  /// older one of that name), so that the next commit starts afresh while the bytes stay for a
  /// look. Returns the new name. Throws SaveError(Io) when the rename fails (the file then stays
  /// where it was) or SaveError(BadPath) for the name.
  std::string MoveAside(const std::string& name) const;
  /// As MoveAside, to "<name>.damaged-<when, UTC, as 20261231T045012Z>": every damaged copy is
  /// kept beside the older ones.
  std::string MoveAside(const std::string& name, Clock::time_point when) const;
  /// The names of the files in the folder itself, sorted, without temporaries.
  std::vector<std::string> List() const;

  /// The whole content of a file; nullopt when it is absent. Throws SaveError(Io) when it is
  /// there but can't be read.
  std::optional<std::string> ReadWhole(const std::string& name) const;
  /// Replaces the file with `bytes` as one step: they go to "<name>.tmp", which is flushed,
  /// synced and closed, renamed over the file, and the folder is synced. When any step up to the
  /// rename fails the reason is logged and SaveError(Io) is thrown with the system's code (see
  /// SaveError::diskFull); the old file is untouched and the temporary removed where possible. A
  /// folder in the temporary's place (left by hand or by a tool) is moved aside, logged, and the
  /// save goes on. A failure of the last folder sync only logs a warning: the new file is in
  /// place and read back by every later open, it is merely not yet known to survive a power cut.
  void WriteWhole(const std::string& name, std::string_view bytes) const;

 private:
  /// Renames `name` to `aside` (both relative) and syncs the folder; throws SaveError(Io).
  void Rename(const std::string& name, const std::string& aside) const;

  std::string root_;
  FileLayer* files_;
};

}  // namespace engine
