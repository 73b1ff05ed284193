#pragma once
// The link to the relay, an automation object of the Delphi side ("Tarnwick.Relay") that hands out
// the Delphi environment's plug-in. The add-in gives both its own server object so that the Delphi
// side can call back. The link object exists from each first start to the next stop; the members
// of the relay and the plug-in are called late-bound by name.

#include <memory>
#include <string>

#include "platform/automation/Dispatch.h"
#include "platform/automation/Variant.h"

namespace tw::addin {

inline constexpr const char* kRelayProgId = "Tarnwick.Relay";

class TDelphiProjectControl {
 public:
  TDelphiProjectControl() = default;
  // Only drops the references held: telling the Delphi side that the link goes is Disconnect's
  // work, so that a refusal there is reported instead of escaping a destructor.
  ~TDelphiProjectControl();
  TDelphiProjectControl(const TDelphiProjectControl&) = delete;
  TDelphiProjectControl& operator=(const TDelphiProjectControl&) = delete;

  // Makes theProjectControl. When a link is given and "ConnectToRelay" is on, creates the relay,
  // gives it the link and, with "ConnectToPlugins" on, takes its plug-in and registers the link
  // there. A failure logs and raises "Unable to connect to Tarnwick.Relay" (the link object stays,
  // without a relay).
  static void Connect(plat::IDispatch* link);
  // Tells the plug-in (its refusal only forgets it) and the relay that the link goes, frees
  // theProjectControl, then raises the relay's refusal if there was one.
  static void Disconnect();

  void SetPlugin(const plat::Variant& plugin);
  // Whether the plug-in's open project is this project; never true, since the project's path is
  // not known here. A failure forgets the plug-in.
  bool IsProjectOpen();
  void AddFile(const std::string& fileName);
  void RemoveFile(const std::string& fileName);
  [[noreturn]] void RemoveAllFiles();
  [[noreturn]] void GetProjectPath(std::string& path);
  // Tells the plug-in about the link (none: the link goes); a refusal forgets the plug-in.
  void RegisterLinkAtPlugin(plat::IDispatch* link);

  plat::Variant Relay;
  plat::Variant Plugin;
};

// The link from the first start to the next stop, or nullptr.
extern TDelphiProjectControl* theProjectControl;

}  // namespace tw::addin
