// IServer through IDispatch: each entry converts the arguments, calls the method of the virtual
// table, writes the outputs back through their references (also when the method failed) and
// raises the method's failure with its error information.
#include "addin/Server.h"
#include "platform/automation/OleError.h"

namespace tw::addin {
namespace {

using plat::DispArgs;
using plat::Variant;
namespace id = server_ids;

// Gives the empty result of a method that succeeded; a failed code leaves as an exception, so
// nothing after a Check runs then.
Variant Check(plat::HRESULT hr) {
  plat::OleCheck(hr);
  return Variant();
}

// Returns a text of its own, which as a temporary lives until the method called with it has
// returned.
plat::WideString Text(const Variant& v) { return v.ToWide(); }

// Writes an output argument when the caller passed it by reference.
void Output(const Variant& arg, const Variant& value) {
  if (arg.IsByRef()) arg.AssignThroughRef(value);
}

// The method is a template argument, so each one gets its own plain function for the table. The
// call still goes through the virtual table to TServer's override.
template <plat::HRESULT (IServer::*Method)()>
Variant NoArguments(TServer& s, DispArgs) {
  return Check((s.*Method)());
}

// Reads a[0] without a test of its own, relying on the argument count of 1 given in the table.
template <plat::HRESULT (IServer::*Method)(const plat::WideString&)>
Variant OneText(TServer& s, DispArgs a) {
  return Check((s.*Method)(Text(a[0])));
}

template <plat::HRESULT (IServer::*Method)(plat::IDispatch*)>
Variant OneObject(TServer& s, DispArgs a) {
  // The local pointer holds a reference to the object for the length of the call.
  const plat::ComPtr<plat::IDispatch> object = a[0].ToDispatch();
  return Check((s.*Method)(object.Get()));
}

// For methods that take the object by reference. They get the address of a local copy, and nothing
// is written back to the caller's argument.
template <plat::HRESULT (IServer::*Method)(plat::ComPtr<plat::IDispatch>*)>
Variant OneObjectRef(TServer& s, DispArgs a) {
  plat::ComPtr<plat::IDispatch> object = a[0].ToDispatch();
  return Check((s.*Method)(&object));
}

Variant SelectedContextMenuItemThunk(TServer& s, DispArgs a) {
  // The result is set before the arguments are converted, because a conversion may raise and the
  // method's own first write would then never happen.
  Output(a[2], Variant(false));
  plat::ComPtr<plat::IDispatch> rose = a[0].ToDispatch();
  plat::WideString internalName = Text(a[1]);
  bool value = false;
  const plat::HRESULT hr = s.OnSelectedContextMenuItem(&rose, &internalName, &value);
  // Written before Check, which raises on failure; after it, the value of a failed call would be
  // lost.
  Output(a[2], Variant(value));
  return Check(hr);
}

// Same order as the menu thunk: empty text out, convert, call, write back, check. The output is
// the second argument here, a[1].
Variant PreviewImageThunk(TServer& s, DispArgs a) {
  Output(a[1], Variant(plat::WideString()));
  const plat::ComPtr<plat::IDispatch> item = a[0].ToDispatch();
  plat::WideString value;
  const plat::HRESULT hr = s.PreviewImage(item.Get(), &value);
  Output(a[1], Variant(value));
  return Check(hr);
}

Variant EnableContextMenuItemsThunk(TServer& s, DispArgs a) {
  Output(a[2], Variant(false));
  plat::ComPtr<plat::IDispatch> rose = a[0].ToDispatch();
  // Held in a local because the method wants a pointer; a change to it would not reach the caller.
  std::int16_t itemType = a[1].ToInt16();
  bool value = false;
  const plat::HRESULT hr = s.OnEnableContextMenuItems(&rose, &itemType, &value);
  Output(a[2], Variant(value));
  return Check(hr);
}

}  // namespace

// Built on the first call and then shared by all Server objects; C++ makes the initialization of a
// local static run once even with several threads. The number in each entry counts outputs too:
// PreviewImage has 2, the item and the returned text. Ids are bound by name, so the order of the
// entries does not matter: PreviewImage with 27 stands before OnEnableContextMenuItems with 26. An
// entry's count must cover the highest index its thunk reads.
const plat::DispatchTable& TServer::GetDispatchTable() const {
  static const plat::DispatchTable table =
      plat::DispatchTable::Build<TServer>()
          .Method(id::Start, "Start", 1, OneObject<&IServer::Start>)
          .Method(id::RegisterPlugin, "RegisterPlugin", 1, OneObject<&IServer::RegisterPlugin>)
          .Method(id::Refresh, "Refresh", 0, NoArguments<&IServer::Refresh>)
          .Method(id::OpenDelphiProject, "OpenDelphiProject", 1, OneText<&IServer::OpenDelphiProject>)
          .Method(id::AddDelphiFile, "AddDelphiFile", 1, OneText<&IServer::AddDelphiFile>)
          .Method(id::RemoveDelphiFile, "RemoveDelphiFile", 1, OneText<&IServer::RemoveDelphiFile>)
          .Method(id::RemoveAllDelphiFiles, "RemoveAllDelphiFiles", 0, NoArguments<&IServer::RemoveAllDelphiFiles>)
          .Method(id::ForwardEngineerNode, "ForwardEngineerNode", 1, OneText<&IServer::ForwardEngineerNode>)
          .Method(id::ReverseEngineerNode, "ReverseEngineerNode", 1, OneText<&IServer::ReverseEngineerNode>)
          .Method(id::Stop, "Stop", 0, NoArguments<&IServer::Stop>)
          .Method(id::ForwardEngineer, "ForwardEngineer", 0, NoArguments<&IServer::ForwardEngineer>)
          .Method(id::ReverseEngineer, "ReverseEngineer", 0, NoArguments<&IServer::ReverseEngineer>)
          .Method(id::Synchronize, "Synchronize", 0, NoArguments<&IServer::Synchronize>)
          .Method(id::ErrorEvent, "ErrorEvent", 1, OneText<&IServer::ErrorEvent>)
          .Method(id::WarningEvent, "WarningEvent", 1, OneText<&IServer::WarningEvent>)
          .Method(id::InformEvent, "InformEvent", 1, OneText<&IServer::InformEvent>)
          .Method(id::ClearEvents, "ClearEvents", 0, NoArguments<&IServer::ClearEvents>)
          .Method(id::ShowEvents, "ShowEvents", 0, NoArguments<&IServer::ShowEvents>)
          .Method(id::HideEvents, "HideEvents", 0, NoArguments<&IServer::HideEvents>)
          .Method(id::RaiseExceptionOnError, "RaiseExceptionOnError", 0, NoArguments<&IServer::RaiseExceptionOnError>)
          .Method(id::LogErrors, "LogErrors", 0, NoArguments<&IServer::LogErrors>)
          .Method(id::DumpEvents, "DumpEvents", 1, OneText<&IServer::DumpEvents>)
          .Method(id::OnActivate, "OnActivate", 1, OneObjectRef<&IServer::OnActivate>)
          .Method(id::OnDeactivate, "OnDeactivate", 1, OneObjectRef<&IServer::OnDeactivate>)
          .Method(id::OnSelectedContextMenuItem, "OnSelectedContextMenuItem", 3, SelectedContextMenuItemThunk)
          .Method(id::PreviewImage, "PreviewImage", 2, PreviewImageThunk)
          .Method(id::EditSelectedItem, "EditSelectedItem", 1, OneObject<&IServer::EditSelectedItem>)
          .Method(id::OnEnableContextMenuItems, "OnEnableContextMenuItems", 3, EnableContextMenuItemsThunk)
          .Table();
  return table;
}

}  // namespace tw::addin
