/*
 * Manages the one link object between the add-in and the automation objects of the Delphi side.
 * Connect creates the object and, if the settings allow, fills in the relay first and then the
 * plug-in obtained from it; Disconnect takes leave of the plug-in first and the relay last. The
 * two sides are treated differently on failure: a plug-in that refuses a registration is simply
 * forgotten, while trouble with the relay is raised to the caller.
 */
#include "addin/DelphiProjectControl.h"

#include <exception>

#include "core/AppRegistry.h"
#include "core/DelphiUtilities.h"
#include "core/EventLogger.h"
#include "platform/automation/ComObj.h"
#include "platform/automation/DispatchCall.h"
#include "platform/sysutils/Exception.h"

namespace tw::addin {
namespace {

// Owns the link object, while theProjectControl is a plain pointer to the same object; Connect and
// Disconnect have to change the two together.
std::unique_ptr<TDelphiProjectControl> theProjectControlHolder;

// An automation object passed by reference, as the relay's members take it.
void PutLinkInstance(const plat::Variant& relay, plat::IDispatch* link) {
  // The variant refers to this local pointer, so it has to stay in scope until the call has
  // returned.
  plat::ComPtr<plat::IDispatch> value(link);
  plat::DispatchPutByName(relay.ToDispatch().Get(), "linkInstance", plat::Variant::Ref(value));
}

void CallWithText(const plat::Variant& plugin, const char* member, const std::string& text) {
  plat::WideString value = plat::Utf8ToWide(text);
  const plat::Variant arg = plat::Variant::Ref(value);
  plat::DispatchInvokeByName(plugin.ToDispatch().Get(), member, plat::InvokeKind::Method, plat::DispArgs(&arg, 1));
}

}  // namespace

TDelphiProjectControl* theProjectControl = nullptr;

TDelphiProjectControl::~TDelphiProjectControl() = default;

void TDelphiProjectControl::Connect(plat::IDispatch* link) {
  theProjectControlHolder = std::make_unique<TDelphiProjectControl>();
  theProjectControl = theProjectControlHolder.get();
  // The link object already exists here, so theProjectControl is set even when no connection is
  // wanted; Relay and Plugin then stay empty.
  if (link == nullptr || !core::TAppRegistry::ReadMachineBool("ConnectToRelay")) return;
  TDelphiProjectControl& control = *theProjectControl;
  try {
    const bool plugins = core::TAppRegistry::ReadMachineBool("ConnectToPlugins");
    control.Relay = plat::Variant(plat::CreateOleObject(kRelayProgId));
    PutLinkInstance(control.Relay, link);
    if (plugins) {
      control.Plugin = plat::DispatchGetByName(control.Relay.ToDispatch().Get(), "pluginInstance").Deref();
      // A refusal is caught inside this call and only empties Plugin, so it does not fail the
      // connection. A failure to fetch pluginInstance, in contrast, ends in the handler below.
      control.RegisterLinkAtPlugin(link);
    }
  } catch (const std::exception&) {
    control.Relay = plat::Variant();
    control.Plugin = plat::Variant();
    const std::string message = std::string("Unable to connect to ") + kRelayProgId;
    core::theEventLog->Error(message);
    throw tw::Exception(message);
  }
}

void TDelphiProjectControl::Disconnect() {
  // The link is moved into a local before any outside call, so code called back meanwhile finds
  // theProjectControl null, and a second Disconnect returns at once.
  std::unique_ptr<TDelphiProjectControl> control = std::move(theProjectControlHolder);
  theProjectControl = nullptr;
  if (!control) return;
  std::exception_ptr failure;
  control->RegisterLinkAtPlugin(nullptr);
  control->Plugin = plat::Variant();
  if (!control->Relay.IsEmpty()) {
    try {
      PutLinkInstance(control->Relay, nullptr);
    } catch (...) {
      // The relay's refusal is kept until the references are released and the object is freed;
      // raising it here would skip the explicit order of release below.
      failure = std::current_exception();
    }
  }
  control->Relay = plat::Variant();
  control.reset();
  if (failure) std::rethrow_exception(failure);
}

void TDelphiProjectControl::SetPlugin(const plat::Variant& plugin) { Plugin = plugin.Deref(); }

bool TDelphiProjectControl::IsProjectOpen() {
  bool result = false;
  if (!Plugin.IsEmpty()) {
    try {
      std::string path;
      GetProjectPath(path);
      const std::string open = plat::DispatchGetByName(Plugin.ToDispatch().Get(), "ProjectPath").ToUtf8();
      result = core::theDelphiUtilities->SameText(open, path);
    } catch (const std::exception&) {
      Plugin = plat::Variant();
    }
  }
  return result;
}

void TDelphiProjectControl::AddFile(const std::string& fileName) {
  if (IsProjectOpen()) CallWithText(Plugin, "AddFile", fileName);
}

void TDelphiProjectControl::RemoveFile(const std::string& fileName) {
  if (IsProjectOpen()) CallWithText(Plugin, "RemoveFile", fileName);
}

void TDelphiProjectControl::RemoveAllFiles() {
  core::RaiseInternalError("TDelphiProjectControl.RemoveAllFiles: not implemented");
}

void TDelphiProjectControl::GetProjectPath(std::string&) {
  core::RaiseInternalError("TDelphiProjectControl.GetProjectPath: not implemented");
}

void TDelphiProjectControl::RegisterLinkAtPlugin(plat::IDispatch* link) {
  if (Plugin.IsEmpty()) return;
  try {
    plat::ComPtr<plat::IDispatch> value(link);
    const plat::Variant arg = plat::Variant::Ref(value);
    plat::DispatchInvokeByName(Plugin.ToDispatch().Get(), "RegisterLink", plat::InvokeKind::Method,
                               plat::DispArgs(&arg, 1));
  } catch (const std::exception&) {
    // With Plugin empty, later calls return early instead of trying the same object again.
    Plugin = plat::Variant();
  }
}

}  // namespace tw::addin
