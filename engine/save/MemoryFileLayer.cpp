/*
 * Simulates a disk with two maps from path to shared file content, one for what the process sees
 * and one for what a power cut leaves. Bytes move from a writer's pending buffer to the file's
 * data on Flush or Close, and to its synced copy on Sync. SyncFolder copies a folder's names from
 * the live map to the durable one. Each changing operation first passes through Step, which logs
 * it and may make it fail, and Restart rebuilds both maps from what was durable.
 */
#include "engine/save/MemoryFileLayer.h"

#include <cerrno>
#include <filesystem>

namespace engine {

// One file's content apart from its name. Both maps and an open Writer may share it, so a sync
// through the Writer shows under each name, and a rename moves only the pointer.
struct MemoryFileLayer::Inode {
  std::string data;    // what the system holds (flushed)
  std::string synced;  // what survives a power cut
  Clock::time_point written;
};

class MemoryFileLayer::Writer final : public FileLayer::Output {
 public:
  Writer(MemoryFileLayer& layer, std::shared_ptr<Inode> inode, std::string path)
      : layer_(layer), inode_(std::move(inode)), path_(std::move(path)) {}

  FileStatus Write(const void* data, size_t size) override {
    if (FileStatus s = Check("write"); !s) return s;
    pending_.append(static_cast<const char*>(data), size);
    return FileStatus::Ok();
  }
  FileStatus Flush() override {
    if (FileStatus s = Check("flush"); !s) return s;
    MoveOut();
    return FileStatus::Ok();
  }
  FileStatus Sync() override {
    if (FileStatus s = Check("sync"); !s) return s;
    inode_->synced = inode_->data;
    return FileStatus::Ok();
  }
  FileStatus Close() override {
    if (FileStatus s = Check("close"); !s) return s;
    // Hands over the pending bytes but does not sync them: after Close alone, a restart still
    // loses them.
    MoveOut();
    closed_ = true;
    return FileStatus::Ok();
  }

 private:
  FileStatus Check(const char* what) {
    // Tested before Step, so a call on a closed writer takes no step number and can't trigger the
    // planned fault.
    if (closed_) return FileStatus::Fail(EBADF, what, path_);
    return layer_.Step(what, path_);
  }
  void MoveOut() {
    // With nothing pending the time stamp stays as it was.
    if (pending_.empty()) return;
    inode_->data += pending_;
    inode_->written = layer_.now_;
    pending_.clear();
  }

  MemoryFileLayer& layer_;
  std::shared_ptr<Inode> inode_;
  std::string path_;
  std::string pending_;  // still in the process: lost by a crash
  bool closed_ = false;
};

namespace {
std::string FolderOf(const std::string& path) {
  return std::filesystem::path(path).parent_path().string();
}
}  // namespace

// A fixed starting time keeps time stamps the same from run to run until SetNow changes it.
MemoryFileLayer::MemoryFileLayer() : now_(Clock::time_point(std::chrono::seconds(1767225600))) {}
MemoryFileLayer::~MemoryFileLayer() = default;

FileStatus MemoryFileLayer::Step(const char* what, const std::string& path) {
  // Logged before any fault is looked at, so failed steps and those tried after a crash count too.
  stepLog_.push_back(std::string(what) + " " + path);
  // Steps count from 0: after create (0) and write (1), FailAtStep(2, ...) strikes the flush.
  int step = steps() - 1;
  const std::string where = std::string(what) + " '" + path + "': ";
  if (crashed_) return FileStatus::Fail(EIO, where + "the process is dead (simulated crash)");
  if (step != failStep_) return FileStatus::Ok();
  // crashed_ stays false, and the next step has a higher number, so only this one fails.
  if (failFault_ == Fault::DiskFull) return FileStatus::Fail(ENOSPC, what, path);
  crashed_ = true;
  return FileStatus::Fail(EIO, where + "the process died here (simulated crash)");
}

FileStatus MemoryFileLayer::Create(const std::string& path, std::unique_ptr<Output>& out) {
  if (FileStatus s = Step("create", path); !s) return s;
  // An existing file is emptied in place, and that counts as durable at once: the harshest
  // reading, so that writing over a save in place can never pass for safe.
  std::shared_ptr<Inode>& inode = live_[path];
  // The lookup above adds a null entry for a new path. The file is then only in the live map, and
  // its name is lost in a restart with Names::Lost until SyncFolder.
  if (!inode) inode = std::make_shared<Inode>();
  inode->data.clear();
  inode->synced.clear();
  inode->written = now_;
  out = std::make_unique<Writer>(*this, inode, path);
  return FileStatus::Ok();
}

FileStatus MemoryFileLayer::Rename(const std::string& from, const std::string& to) {
  if (FileStatus s = Step("rename", from + " to " + to); !s) return s;
  auto it = live_.find(from);
  if (it == live_.end()) return FileStatus::Fail(ENOENT, "can't rename", from);
  // Without this, the erase below would delete the file just renamed onto itself.
  if (from == to) return FileStatus::Ok();
  // Only the live name changes. The durable map still points to the old content of `to`, which a
  // restart with Names::Lost brings back.
  live_[to] = it->second;
  live_.erase(from);
  return FileStatus::Ok();
}

FileStatus MemoryFileLayer::SyncFolder(const std::string& folder) {
  if (FileStatus s = Step("sync folder", folder); !s) return s;
  // Old names go first, so that files removed or renamed away disappear from the durable view too.
  // Folders are compared as text: "/data" matches "/data/a.sav", but "/data/" does not.
  std::erase_if(durable_, [&](const auto& entry) { return FolderOf(entry.first) == folder; });
  for (const auto& [path, inode] : live_)
    if (FolderOf(path) == folder) durable_[path] = inode;
  return FileStatus::Ok();
}

FileStatus MemoryFileLayer::CreateFolders(const std::string& folder) {
  return Step("create folders", folder);
}

FileStatus MemoryFileLayer::ReadAll(const std::string& path, std::string& out) {
  // Reading takes no step, so extra reads in the code under test don't shift the step numbers.
  if (crashed_)
    return FileStatus::Fail(EIO, "read '" + path + "': the process is dead (simulated crash)");
  auto it = live_.find(path);
  if (it == live_.end()) return FileStatus::Fail(ENOENT, "can't open", path);
  out = it->second->data;
  return FileStatus::Ok();
}

FileStatus MemoryFileLayer::Remove(const std::string& path) {
  if (FileStatus s = Step("remove", path); !s) return s;
  if (live_.erase(path) == 0) return FileStatus::Fail(ENOENT, "can't remove", path);
  return FileStatus::Ok();
}

bool MemoryFileLayer::Exists(const std::string& path) {
  return !crashed_ && live_.count(path) != 0;
}

FileStatus MemoryFileLayer::LastWriteTime(const std::string& path, Clock::time_point& out) {
  auto it = live_.find(path);
  if (crashed_ || it == live_.end())
    return FileStatus::Fail(ENOENT, "can't read the time of", path);
  out = it->second->written;
  return FileStatus::Ok();
}

FileStatus MemoryFileLayer::List(const std::string& folder, std::vector<std::string>& names) {
  names.clear();
  if (crashed_)
    return FileStatus::Fail(EIO, "list '" + folder + "': the process is dead (simulated crash)");
  // The map is ordered by path, so the names within one folder come out sorted. An unknown folder
  // gives an empty list, not an error.
  for (const auto& entry : live_)
    if (FolderOf(entry.first) == folder)
      names.push_back(std::filesystem::path(entry.first).filename().string());
  return FileStatus::Ok();
}

// Replaces a fault still pending. A number already passed never strikes, because the count only
// grows.
void MemoryFileLayer::FailAtStep(int step, Fault fault) {
  failStep_ = step;
  failFault_ = fault;
}

// Suppose new bytes were flushed but never synced to a temporary file, which was then renamed over
// a synced save. Lost brings back the old save, while Kept leaves the save's name on an empty
// file.
void MemoryFileLayer::Restart(Names names) {
  if (names == Names::Lost) live_ = durable_;
  // A file's content falls back to its synced bytes, in every entry that names it.
  for (auto* entries : {&live_, &durable_})
    for (auto& entry : *entries) entry.second->data = entry.second->synced;
  // What survived the boot is the new durable state, including the names that Kept retained.
  durable_ = live_;
  crashed_ = false;
  failStep_ = -1;
}

void MemoryFileLayer::PutFile(const std::string& path, const std::string& bytes) {
  // A fresh Inode, so a Writer still open on the path's former content can't alter the fixture.
  auto inode = std::make_shared<Inode>();
  inode->data = inode->synced = bytes;
  inode->written = now_;
  live_[path] = inode;
  durable_[path] = inode;
}

// Works after a simulated crash as well, so a test can inspect what the dead process had left.
std::optional<std::string> MemoryFileLayer::FileContent(const std::string& path) const {
  auto it = live_.find(path);
  if (it == live_.end()) return std::nullopt;
  return it->second->data;
}

}  // namespace engine
