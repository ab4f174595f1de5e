/*
 * Turns relative save names into paths under one root and carries out the file operations through
 * the FileLayer. PathOf is the gate a file name passes on its way to the disk, so the same checks
 * hold for reading, writing, deleting and renaming. The layer reports failures as a FileStatus,
 * which leaves here as SaveError, while ENOENT counts as plain absence when reading, listing,
 * deleting or asking for a time. WriteWhole commits through a temporary beside the target, which
 * Delete clears up and List hides.
 */
#include "engine/save/SaveFolder.h"

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/save/SaveError.h"

namespace engine {
namespace {

constexpr std::string_view kTemporary = ".tmp";

// The size test comes first because the subtraction is unsigned and would wrap for a text shorter
// than the ending.
bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

[[noreturn]] void BadPath(const std::string& name, const char* why) {
  throw SaveError(SaveError::Kind::BadPath, "save file name '" + name + "' " + why);
}

std::string FolderOf(const std::string& path) {
  return std::filesystem::path(path).parent_path().string();
}

/// A time as "20261231T045012Z" (UTC), for the names of files moved aside.
std::string Stamp(SaveFolder::Clock::time_point when) {
  const std::time_t t = SaveFolder::Clock::to_time_t(when);
  std::tm utc{};
  // gmtime_r fills a struct of the caller's own, where gmtime would share a static one between the
  // writer thread and the others.
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

}  // namespace

SaveFolder::SaveFolder(std::string root, FileLayer& files)
    : root_(std::move(root)), files_(&files) {}

SaveFolder SaveFolder::Default() {
  if (!Engine::Exists())
    throw SaveError(SaveError::Kind::Io, "the save library has no data folder: no engine runs");
  const std::string& dir = Engine::Get().options().dataDir;
  // An empty root would make PathOf return a bare relative path, which the system resolves against
  // the working directory.
  if (dir.empty())
    throw SaveError(SaveError::Kind::Io, "the save library has no data folder: none was set");
  return SaveFolder(dir, FileLayer::Disk());
}

std::string SaveFolder::PathOf(const std::string& name) const {
  if (name.empty()) BadPath(name, "is empty");
  // The system calls take C strings and stop at a zero byte, so the name checked here and the file
  // opened would differ.
  if (name.find('\0') != std::string::npos) BadPath(name, "holds a zero byte");
  std::filesystem::path path(name);
  if (path.has_root_path())
    BadPath(name, "is absolute; file names are relative to the data folder");
  // Whole parts are compared, so "a..b" passes, while "a/../b" is refused even though it would end
  // up inside the folder.
  for (const auto& part : path) {
    if (part == "..") BadPath(name, "leaves the data folder");
  }
  // "slots/" has an empty last part and "slots/." has "." there; neither names a file.
  if (!path.has_filename() || path.filename() == ".") BadPath(name, "names a folder, not a file");
  // A file called "a.sav.tmp" would share its path with the temporary of "a.sav", which a save of
  // that file writes and Delete removes.
  if (EndsWith(name, kTemporary)) BadPath(name, "ends in .tmp, which the library keeps for itself");
  // Normalising makes "slots/./a.sav" and "slots/a.sav" one path. It works on the text alone and
  // does not follow links on the disk.
  return (std::filesystem::path(root_) / path).lexically_normal().string();
}

bool SaveFolder::Exists(const std::string& name) const { return files_->Exists(PathOf(name)); }

std::optional<SaveFolder::Clock::time_point> SaveFolder::LastWriteTime(
    const std::string& name) const {
  Clock::time_point when;
  FileStatus status = files_->LastWriteTime(PathOf(name), when);
  if (status) return when;
  if (status.code == ENOENT) return std::nullopt;
  throw SaveError(SaveError::Kind::Io, status.message, status.code);
}

void SaveFolder::Delete(const std::string& name) const {
  const std::string path = PathOf(name);
  files_->Remove(path + std::string(kTemporary));  // a leftover of a crash, when there is one
  FileStatus status = files_->Remove(path);
  // ENOENT is let through, so deleting twice succeeds; status is still a failure then, and the
  // sync below is skipped.
  if (!status && status.code != ENOENT) {
    Log::Error("Deleting save file '" + name + "' failed: " + status.message);
    throw SaveError(SaveError::Kind::Io, status.message, status.code);
  }
  if (status) files_->SyncFolder(FolderOf(path));  // best effort: the file is gone for this run
}

std::string SaveFolder::MoveAside(const std::string& name) const {
  // The new name stays relative to the folder, so the caller can pass it back to ReadWhole or
  // Delete.
  const std::string aside = name + ".damaged";
  Rename(name, aside);
  return aside;
}

std::string SaveFolder::MoveAside(const std::string& name, Clock::time_point when) const {
  const std::string aside = name + ".damaged-" + Stamp(when);
  Rename(name, aside);
  return aside;
}

// Unlike Delete, this treats a missing file as an error, because the caller is promised that the
// bytes now exist under the new name.
void SaveFolder::Rename(const std::string& name, const std::string& aside) const {
  const std::string path = PathOf(name);
  if (FileStatus status = files_->Rename(path, PathOf(aside)); !status) {
    Log::Error("Moving save file '" + name + "' aside failed: " + status.message);
    throw SaveError(SaveError::Kind::Io, status.message, status.code);
  }
  // Both callers only add a suffix to the name, so the old and new entries share a folder and one
  // sync covers both.
  files_->SyncFolder(FolderOf(path));  // best effort, as for a deletion
  Log::Warn("Save file '" + name + "' can't be read; it was moved aside as '" + aside + "'");
}

std::vector<std::string> SaveFolder::List() const {
  std::vector<std::string> names;
  FileStatus status = files_->List(root_, names);
  if (!status) {
    // WriteWhole creates folders on demand, so before the first save the root may not exist yet;
    // that is an empty list.
    if (status.code == ENOENT) return {};
    throw SaveError(SaveError::Kind::Io, status.message, status.code);
  }
  std::erase_if(names, [](const std::string& n) { return EndsWith(n, kTemporary); });
  return names;
}

std::optional<std::string> SaveFolder::ReadWhole(const std::string& name) const {
  std::string bytes;
  FileStatus status = files_->ReadAll(PathOf(name), bytes);
  if (status) return bytes;
  if (status.code == ENOENT) return std::nullopt;
  throw SaveError(SaveError::Kind::Io, status.message, status.code);
}

void SaveFolder::WriteWhole(const std::string& name, std::string_view bytes) const {
  const std::string path = PathOf(name);
  // The temporary sits in the target's own folder because a rename can't cross from one file
  // system to another.
  const std::string temporary = path + std::string(kTemporary);
  const std::string folder = FolderOf(path);
  // Throws on each call, so the code after a failed check is not reached.
  auto fail = [&](const FileStatus& status) {
    Log::Error("Saving '" + name + "' failed (the old file is kept): " + status.message);
    throw SaveError(SaveError::Kind::Io, name + ": can't save: " + status.message, status.code);
  };

  if (FileStatus s = files_->CreateFolders(folder); !s) fail(s);
  std::unique_ptr<FileLayer::Output> out;
  FileStatus created = files_->Create(temporary, out);
  if (created.code == EISDIR) {
    // A folder holds the temporary's name: keep it, under a name of its own, and save on.
    const std::string aside = temporary + ".aside-" + Stamp(Clock::now());
    // Reports the error of the failed Create, not that of this rename, since the first is why the
    // save can't go on.
    if (FileStatus moved = files_->Rename(temporary, aside); !moved) fail(created);
    Log::Warn("A folder stood where '" + name + "' is saved first; it was moved aside as '" +
              aside + "'");
    created = files_->Create(temporary, out);
  }
  if (!created) fail(created);
  // Each step runs only if the one before it succeeded, so status keeps the first failure. The
  // sync has to precede the rename: otherwise a power cut could leave the final name pointing at
  // content that never reached the disk.
  FileStatus status = out->Write(bytes.data(), bytes.size());
  if (status) status = out->Flush();
  if (status) status = out->Sync();
  if (status) {
    status = out->Close();
  } else {
    // The file is closed on this path too, but the result is dropped so that the earlier error is
    // the one reported.
    out->Close();
  }
  out.reset();
  if (status) status = files_->Rename(temporary, path);
  if (!status) {
    files_->Remove(temporary);
    fail(status);
  }
  if (FileStatus s = files_->SyncFolder(folder); !s)
    Log::Warn("Saved '" + name + "', but it may not survive a power cut: " + s.message);
}

}  // namespace engine
