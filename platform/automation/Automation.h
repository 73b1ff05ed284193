#pragma once
// The project's automation runtime: everything a client or a server of automation objects
// needs, in one include.
//
// Client side (calling a host object):
//
//   using namespace tw::plat;
//   ComPtr<IDispatch> app = ...;                              // e.g. handed to Start
//   ComPtr<IDispatch> model = DispatchGet(app.Get(), 209).ToDispatch();   // CurrentModel
//   std::string name = DispatchGet(model.Get(), 100).ToUtf8();            // Name
//   DispatchPut(model.Get(), 100, Variant::FromUtf8("Café"));             // UTF-8 in, UTF-16 across
//   Variant n = DispatchGetByName(coll.Get(), "COUNT");                    // by name, any case
//   ComPtr<IDispatch> cls = item.Query<IDispatch>(IID_IRoseClass);         // null when unsupported
//   ComPtr<IDispatch> scratch = CreateDispatchObject(CLSID_CoRoseModel);  // by class
//   // A failed call raises EOleException with the callee's message (OleError.h).
//
// Server side (publishing an object):
//
//   class TThing : public TAutoObject {
//    public:
//     std::string name;
//     const DispatchTable& GetDispatchTable() const override {
//       static const DispatchTable table = DispatchTable::Build<TThing>()
//           .Interface(IID_IThing)
//           .Get(100, "Name", [](TThing& t, DispArgs) { return Variant::FromUtf8(t.name); })
//           .Put(100, "Name", [](TThing& t, const Variant& v) { t.name = v.ToUtf8(); })
//           .Method(7, "Fail", 0, [](TThing&, DispArgs) -> Variant { throw tw::Exception("no"); })
//           .Table();
//       return table;
//     }
//   };
//   ComPtr<TThing> thing = MakeObject<TThing>();   // the first reference
//   // thing->Invoke(7, InvokeKind::Method, {}, &result) == E_UNEXPECTED, and GetErrorInfo
//   // gives description u"no", source thing->ErrorSource().
//
// Registering an object the host lets others create by class:
//   CoRegisterClassObject(CLSID_X, factory.Get(), &cookie) ... CoRevokeClassObject(cookie);
// A library's factories, registration and exports: ComServer.h.

#include "platform/automation/AutoObject.h"
#include "platform/automation/AutomationShared.h"
#include "platform/automation/ClassFactory.h"
#include "platform/automation/ComObj.h"
#include "platform/automation/ComPtr.h"
#include "platform/automation/Dispatch.h"
#include "platform/automation/DispatchCall.h"
#include "platform/automation/DispatchTable.h"
#include "platform/automation/Guid.h"
#include "platform/automation/HResult.h"
#include "platform/automation/OleError.h"
#include "platform/automation/Unknown.h"
#include "platform/automation/Variant.h"
#include "platform/automation/WideString.h"
