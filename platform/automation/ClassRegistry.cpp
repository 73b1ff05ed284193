// Registration of classes in the registry stand-in (layout: AutomationShared.h).

#include "platform/automation/ClassRegistry.h"

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryHive.h"
#include "platform/sysutils/Exception.h"

namespace tw::plat {
namespace {

const std::string kClasses = "Software\\Classes";

std::string ClassKey(const CLSID& clsid) { return kClasses + "\\CLSID\\" + GuidToString(clsid); }
std::string TypeLibKey(const GUID& libId) { return kClasses + "\\TypeLib\\" + GuidToString(libId); }

HRESULT Fail(HRESULT code, const std::string& message) {
  SetErrorInfo(TErrorInfo{Utf8ToWide(message), Utf8ToWide("registry")});
  return code;
}

// The per-user hive, then the per-machine one.
std::optional<std::string> ReadClassesValue(const std::string& key, const std::string& name) {
  for (RootKey root : {RootKey::CurrentUser, RootKey::LocalMachine}) {
    // Loaded afresh on every read, so registrations saved by another process are seen by the next
    // lookup. The first hive that has the value wins, even when its data is empty.
    const RegistryHive hive = RegistryHive::Load(HiveFilePath(root));
    if (std::optional<std::string> v = hive.ReadValue(key, name)) return v;
  }
  return std::nullopt;
}

}  // namespace

// The identifier becomes one key name under Software\Classes. A backslash would split it into
// nested keys: "A\B" would name a key B below A.
bool IsWellFormedProgId(std::string_view progId) {
  if (progId.empty() || progId.size() > 255) return false;
  for (char c : progId) {
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would otherwise be negative,
    // count as below 0x20 and be refused.
    if (c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

// Edits the per-user hive in memory and saves it once at the end, so an exception midway does not
// leave a half-written class in the file.
HRESULT RegisterClassEntry(const TClassRegistration& entry) {
  if (!entry.progId.empty() && !IsWellFormedProgId(entry.progId)) {
    return Fail(SELFREG_E_CLASS, "Invalid programmatic identifier: " + entry.progId);
  }
  try {
    const std::filesystem::path file = HiveFilePath(RootKey::CurrentUser);
    RegistryHive hive = RegistryHive::Load(file);
    const std::string key = ClassKey(entry.classId);
    auto write = [&hive](const std::string& k, const std::string& name, const std::string& data) {
      hive.CreateKey(k);
      hive.WriteValue(k, name, data);
    };
    write(key, "", entry.description);
    write(key + "\\InprocServer32", "", entry.libraryPath);
    if (entry.threadingModel.empty()) {
      // Registering over an earlier entry must not leave its old model behind, since an absent
      // value is how an empty model is recorded.
      hive.DeleteValue(key + "\\InprocServer32", "ThreadingModel");
    } else {
      write(key + "\\InprocServer32", "ThreadingModel", entry.threadingModel);
    }
    if (!entry.progId.empty()) {
      // The link is written both ways: the class key names the identifier, and the identifier's
      // CLSID subkey is what RegisteredClassOf reads back.
      write(key + "\\ProgID", "", entry.progId);
      write(kClasses + "\\" + entry.progId, "", entry.description);
      write(kClasses + "\\" + entry.progId + "\\CLSID", "", GuidToString(entry.classId));
    }
    if (entry.typeLibraryId != GUID_NULL) {
      write(key + "\\TypeLib", "", GuidToString(entry.typeLibraryId));
      const std::string lib = TypeLibKey(entry.typeLibraryId) + "\\1.0";
      write(lib, "", entry.typeLibraryName);
      write(lib + "\\0\\linux", "", entry.libraryPath);
    }
    hive.Save(file);
    return S_OK;
  } catch (const std::exception& e) {
    return Fail(SELFREG_E_CLASS, std::string("Cannot register class ") +
                                     GuidToString(entry.classId) + ": " + e.what());
  }
}

HRESULT UnregisterClassEntry(const TClassRegistration& entry) {
  if (!entry.progId.empty() && !IsWellFormedProgId(entry.progId)) {
    return Fail(SELFREG_E_CLASS, "Invalid programmatic identifier: " + entry.progId);
  }
  try {
    const std::filesystem::path file = HiveFilePath(RootKey::CurrentUser);
    RegistryHive hive = RegistryHive::Load(file);
    bool changed = hive.DeleteKey(ClassKey(entry.classId));
    if (!entry.progId.empty()) {
      // The identifier may have been taken over by another class since: leave that one alone.
      const std::string progKey = kClasses + "\\" + entry.progId;
      const std::optional<std::string> owner = hive.ReadValue(progKey + "\\CLSID", "");
      const std::optional<GUID> ownerId = owner ? StringToGuid(*owner) : std::nullopt;
      // With no recorded owner the key goes too. An owner text that is not a GUID gives no
      // ownerId, so that key stays.
      if (!owner || (ownerId && *ownerId == entry.classId)) {
        // DeleteKey stands on the left of || so that it runs even when changed is already true;
        // the other way round the key would be skipped and remain.
        changed = hive.DeleteKey(progKey) || changed;
      }
    }
    if (entry.typeLibraryId != GUID_NULL) {
      changed = hive.DeleteKey(TypeLibKey(entry.typeLibraryId)) || changed;
    }
    // Unregistering a class that was not there changes nothing, saves nothing and still answers
    // S_OK.
    if (changed) hive.Save(file);
    return S_OK;
  } catch (const std::exception& e) {
    return Fail(SELFREG_E_CLASS, std::string("Cannot unregister class ") +
                                     GuidToString(entry.classId) + ": " + e.what());
  }
}

std::optional<std::string> RegisteredLibraryOf(const CLSID& clsid) {
  return ReadClassesValue(ClassKey(clsid) + "\\InprocServer32", "");
}

std::optional<CLSID> RegisteredClassOf(std::string_view progId) {
  if (!IsWellFormedProgId(progId)) return std::nullopt;
  const std::optional<std::string> text =
      ReadClassesValue(kClasses + "\\" + std::string(progId) + "\\CLSID", "");
  if (!text) return std::nullopt;
  // Text that is no GUID gives no class, which CLSIDFromProgID reports as CO_E_CLASSSTRING, just
  // like an unknown identifier.
  return StringToGuid(*text);
}

}  // namespace tw::plat
