#pragma once
// The hives of the process, each read once and again only when its file changed: every registry call
// asks the cache, which answers the hive it holds as long as the file's identity (device, inode,
// size, modification and change times) is the one it read. A file changed within the time stamps'
// granularity of the read is compared byte for byte on the next calls, so an edit that keeps size and
// time stamp is still seen.

#include <filesystem>

#include "platform/registry/RegistryHive.h"

namespace tw::plat {

class THiveCache {
 public:
  // The hive of the file as it is now (RegistryHive::Load's errors pass on).
  static const RegistryHive& Read(const std::filesystem::path& file);
  // Saves the hive to the file and keeps it as the file's hive; the cache is unchanged when the save
  // raises.
  static void Write(const std::filesystem::path& file, const RegistryHive& hive);
  // Forgets every hive (the next call reads the files again).
  static void Clear();
  // How many times a hive's text was parsed in this process (a file read whose bytes had not changed
  // does not count).
  static int Parses();
};

}  // namespace tw::plat
