#pragma once
// The automation object Server (dual interface IServer, 28 methods): everything the modelling host
// asks of the add-in arrives here. The object holds nothing itself: the add-in's state is
// process-wide, so every Server object the host makes drives the same add-in.
//
// Every method answers a result code and never throws: a failure becomes a failed result with
// error information (its message, the source "TarnwickServer.Server"). Methods that work on a
// window or on the relay link fail with "Tarnwick has not been started" before a start.

#include <cstdint>
#include <string>

#include "platform/automation/AutoObject.h"
#include "platform/automation/Guid.h"
#include "platform/automation/WideString.h"

namespace tw::addin {

// The identifiers of the type library "TarnwickServer Library".
inline constexpr plat::GUID LIBID_TarnwickServer = plat::MakeGuid("{1528BFB0-E941-4980-B8A6-DD71A73EE9A5}");
inline constexpr plat::IID IID_IServer = plat::MakeGuid("{CE49235A-A6B0-483F-B589-57484D4B669F}");
inline constexpr plat::CLSID CLSID_Server = plat::MakeGuid("{75180C37-5D80-4A23-A2D6-D7BB0DF3508A}");
inline constexpr const char* kServerProgId = "TarnwickServer.Server";
inline constexpr const char* kTypeLibraryName = "TarnwickServer Library";

inline constexpr const char* kNotStarted = "Tarnwick has not been started";
inline constexpr const char* kBusy = "Tarnwick is busy with another operation";

// The dual interface, in its virtual-table order after the seven slots of IDispatch. Texts are
// wide strings; "ref" arguments point at the caller's storage, "out" ones are written first.
class IServer : public plat::IDispatch {
 public:
  static constexpr plat::IID kIid = IID_IServer;
  using HRESULT = plat::HRESULT;
  using IDispatch = plat::IDispatch;
  using WideString = plat::WideString;

  virtual HRESULT Start(IDispatch* roseInstance) = 0;
  virtual HRESULT RegisterPlugin(IDispatch* pluginInstance) = 0;
  virtual HRESULT Refresh() = 0;
  virtual HRESULT OpenDelphiProject(const WideString& projectFile) = 0;
  virtual HRESULT AddDelphiFile(const WideString& theFile) = 0;
  virtual HRESULT RemoveDelphiFile(const WideString& theFile) = 0;
  virtual HRESULT RemoveAllDelphiFiles() = 0;
  virtual HRESULT ForwardEngineerNode(const WideString& nodeName) = 0;
  virtual HRESULT ReverseEngineerNode(const WideString& nodeName) = 0;
  virtual HRESULT Stop() = 0;
  virtual HRESULT ForwardEngineer() = 0;
  virtual HRESULT ReverseEngineer() = 0;
  virtual HRESULT Synchronize() = 0;
  virtual HRESULT ErrorEvent(const WideString& msg) = 0;
  virtual HRESULT WarningEvent(const WideString& msg) = 0;
  virtual HRESULT InformEvent(const WideString& msg) = 0;
  virtual HRESULT ClearEvents() = 0;
  virtual HRESULT ShowEvents() = 0;
  virtual HRESULT HideEvents() = 0;
  virtual HRESULT RaiseExceptionOnError() = 0;
  virtual HRESULT LogErrors() = 0;
  virtual HRESULT DumpEvents(const WideString& toFile) = 0;
  virtual HRESULT OnActivate(plat::ComPtr<IDispatch>* roseInstance) = 0;
  virtual HRESULT OnDeactivate(plat::ComPtr<IDispatch>* roseInstance) = 0;
  virtual HRESULT OnSelectedContextMenuItem(plat::ComPtr<IDispatch>* roseInstance, WideString* internalName,
                                            bool* Value) = 0;
  virtual HRESULT PreviewImage(IDispatch* roseItem, WideString* Value) = 0;
  virtual HRESULT EditSelectedItem(IDispatch* roseInstance) = 0;
  virtual HRESULT OnEnableContextMenuItems(plat::ComPtr<IDispatch>* roseInstance, std::int16_t* itemType,
                                           bool* Value) = 0;

 protected:
  ~IServer() = default;
};

// The dispatch ids: 1 to 25 in the order of the methods, then OnEnableContextMenuItems 26,
// PreviewImage 27 and EditSelectedItem 28.
namespace server_ids {
inline constexpr plat::DISPID Start = 1, RegisterPlugin = 2, Refresh = 3, OpenDelphiProject = 4, AddDelphiFile = 5,
                              RemoveDelphiFile = 6, RemoveAllDelphiFiles = 7, ForwardEngineerNode = 8,
                              ReverseEngineerNode = 9, Stop = 10, ForwardEngineer = 11, ReverseEngineer = 12,
                              Synchronize = 13, ErrorEvent = 14, WarningEvent = 15, InformEvent = 16,
                              ClearEvents = 17, ShowEvents = 18, HideEvents = 19, RaiseExceptionOnError = 20,
                              LogErrors = 21, DumpEvents = 22, OnActivate = 23, OnDeactivate = 24,
                              OnSelectedContextMenuItem = 25, OnEnableContextMenuItems = 26, PreviewImage = 27,
                              EditSelectedItem = 28;
}  // namespace server_ids

class TServer : public plat::TAutoObject, public IServer {
 public:
  using HRESULT = plat::HRESULT;
  using IDispatch = plat::IDispatch;
  using WideString = plat::WideString;

  // The add-in has been started and not stopped since.
  static bool IsStarted();

  HRESULT QueryInterface(const plat::IID& iid, void** out) override { return TAutoObject::QueryInterface(iid, out); }
  std::uint32_t AddRef() override { return TAutoObject::AddRef(); }
  std::uint32_t Release() override { return TAutoObject::Release(); }
  HRESULT GetIDsOfNames(std::u16string_view name, plat::DISPID* id) override {
    return TAutoObject::GetIDsOfNames(name, id);
  }
  HRESULT Invoke(plat::DISPID id, plat::InvokeKind kind, plat::DispArgs args, plat::Variant* result) override {
    return TAutoObject::Invoke(id, kind, args, result);
  }

  HRESULT Start(IDispatch* roseInstance) override;
  HRESULT RegisterPlugin(IDispatch* pluginInstance) override;
  HRESULT Refresh() override;
  HRESULT OpenDelphiProject(const WideString& projectFile) override;
  HRESULT AddDelphiFile(const WideString& theFile) override;
  HRESULT RemoveDelphiFile(const WideString& theFile) override;
  HRESULT RemoveAllDelphiFiles() override;
  HRESULT ForwardEngineerNode(const WideString& nodeName) override;
  HRESULT ReverseEngineerNode(const WideString& nodeName) override;
  HRESULT Stop() override;
  HRESULT ForwardEngineer() override;
  HRESULT ReverseEngineer() override;
  HRESULT Synchronize() override;
  HRESULT ErrorEvent(const WideString& msg) override;
  HRESULT WarningEvent(const WideString& msg) override;
  HRESULT InformEvent(const WideString& msg) override;
  HRESULT ClearEvents() override;
  HRESULT ShowEvents() override;
  HRESULT HideEvents() override;
  HRESULT RaiseExceptionOnError() override;
  HRESULT LogErrors() override;
  HRESULT DumpEvents(const WideString& toFile) override;
  HRESULT OnActivate(plat::ComPtr<IDispatch>* roseInstance) override;
  HRESULT OnDeactivate(plat::ComPtr<IDispatch>* roseInstance) override;
  HRESULT OnSelectedContextMenuItem(plat::ComPtr<IDispatch>* roseInstance, WideString* internalName,
                                    bool* Value) override;
  HRESULT PreviewImage(IDispatch* roseItem, WideString* Value) override;
  HRESULT EditSelectedItem(IDispatch* roseInstance) override;
  HRESULT OnEnableContextMenuItems(plat::ComPtr<IDispatch>* roseInstance, std::int16_t* itemType,
                                   bool* Value) override;

  const plat::DispatchTable& GetDispatchTable() const override;
  std::string ErrorSource() const override { return kServerProgId; }

 protected:
  void* GetInterface(const plat::IID& iid) override;

 private:
  // The failure result of the exception being handled (inside a catch block).
  HRESULT HandleException() const;
  // Runs work as one method: answers S_OK, or the failure result of what it raised.
  template <class Work>
  HRESULT Guarded(Work&& work) const;
};

// The add-in's started state, False at load.
extern bool Started;

// The start: with the application object and the object given to the relay link (none for the
// start on demand, which never connects the relay). Already started, it only replaces the
// application reference. A failure after the first step undoes what the start did and raises.
void DoStart(plat::IDispatch* roseInstance, plat::IDispatch* relayLink);
// The stop: closes the windows, frees the relay link, the source-file stack and the feature
// switches, processes the pending messages and releases the application reference (also when
// not started). Every step runs; the first failure is raised at the end.
void StopServer();

}  // namespace tw::addin
