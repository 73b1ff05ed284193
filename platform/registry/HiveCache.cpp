#include "platform/registry/HiveCache.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <optional>
#include <string>

#include "platform/files/Paths.h"
#include "platform/sysutils/Exception.h"

namespace tw::plat {
namespace {

namespace fs = std::filesystem;

struct TStamp {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};

  bool operator==(const TStamp& o) const {
    return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
           modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
           changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
  }
};

TStamp StampOf(const fs::path& file) {
  TStamp stamp;
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return stamp;
  stamp.exists = true;
  stamp.device = status.st_dev;
  stamp.inode = status.st_ino;
  stamp.size = status.st_size;
  stamp.modified = status.st_mtim;
  stamp.changed = status.st_ctim;
  return stamp;
}

// A file touched this shortly before it was read may change again under the same stamp (the file
// system's clock ticks coarsely): far above a clock tick, short enough that a burst of calls right
// after a change compares bytes only for a moment.
constexpr long long kStampGranularityNs = 100'000'000;

long long Nanoseconds(const timespec& t) { return static_cast<long long>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

bool IsRecent(const TStamp& stamp) {
  if (!stamp.exists) return false;
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const long long latest = std::max(Nanoseconds(stamp.modified), Nanoseconds(stamp.changed));
  return Nanoseconds(now) - latest < kStampGranularityNs;
}

int theParses = 0;

struct TEntry {
  TStamp stamp;
  bool recent = false;  // the stamp alone does not prove the file unchanged
  std::string bytes;    // the file's text as read or written (empty for a missing file)
  RegistryHive hive;
};

std::map<std::string, TEntry>& Entries() {
  static std::map<std::string, TEntry> entries;
  return entries;
}

}  // namespace

const RegistryHive& THiveCache::Read(const fs::path& file) {
  std::map<std::string, TEntry>& entries = Entries();
  const std::string key = file.string();
  const TStamp stamp = StampOf(file);
  auto it = entries.find(key);
  if (it != entries.end() && it->second.stamp == stamp && !it->second.recent) return it->second.hive;

  TEntry entry;
  if (stamp.exists || fs::is_symlink(fs::symlink_status(file))) {
    TReadResult read = TryReadFileBytes(file);
    if (read.Problem != TReadProblem::Missing) {
      if (!read) throw tw::Exception("cannot read the settings file " + file.string() + ": " + read.Reason);
      entry.bytes = std::move(read.Bytes);
    }
  }
  // The same bytes as before: the hive read then still holds.
  if (it != entries.end() && it->second.bytes == entry.bytes) {
    it->second.stamp = stamp;
    it->second.recent = IsRecent(stamp);
    return it->second.hive;
  }
  entry.hive = RegistryHive::Parse(entry.bytes, file);
  ++theParses;
  entry.stamp = stamp;
  entry.recent = IsRecent(stamp);
  auto& slot = entries[key];
  slot = std::move(entry);
  return slot.hive;
}

void THiveCache::Write(const fs::path& file, const RegistryHive& hive) {
  hive.Save(file);
  TEntry& entry = Entries()[file.string()];
  entry.hive = hive;
  entry.bytes = hive.Text();
  entry.stamp = StampOf(file);
  entry.recent = true;
}

void THiveCache::Clear() { Entries().clear(); }

int THiveCache::Parses() { return theParses; }

}  // namespace tw::plat
