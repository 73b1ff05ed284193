// The host's objects through IDispatch: by id and by name, interface casts, failures as error
// information.

#include <gtest/gtest.h>

#include "platform/automation/Automation.h"
#include "platform/rosehost/HostApplication.h"
#include "platform/rosehost/HostClassObjects.h"
#include "platform/rosehost/RoseInterfaceIds.h"

namespace tw::plat::rosehost {
namespace {

using namespace tw::plat::rose_ids;

// Exercises the host's objects through IDispatch. The tests set up elements with the host's typed
// methods or through class objects, then reach them by numeric id, by member name or by interface
// query. Variants carry arguments and answers; an answer that is an object is turned into a
// dispatch pointer and becomes the target of the next call. Failures are checked both as a raw
// result code with error information and as the exception the calling helpers throw.
TEST(HostDispatchTest, ByIdAndByNameReachTheSameMember) {
  ComPtr<HostApplication> app(new HostApplication);
  ComPtr<HostClass> cls = app->CurrentModel()->RootCategory()->AddClass("TFoo");
  IDispatch* d = cls.Get();
  // Id 100 is the name. It is written by id and read by name, then the other way round, so the
  // test passes only if both routes end at the same value.
  DispatchPut(d, 100, Variant::FromUtf8("TBar"));
  EXPECT_EQ(DispatchGetByName(d, "name").ToUtf8(), "TBar");
  DispatchPutByName(d, "NAME", Variant::FromUtf8("TBaz"));
  EXPECT_EQ(DispatchGet(d, 100).ToUtf8(), "TBaz");
  EXPECT_EQ(DispatchIdOfName(d, "addattribute"), 428);
  EXPECT_EQ(DispatchIdOfName(d, "Documentation"), 203);
  // Pellmark's path by names, from the application down.
  Variant model = DispatchGetByName(app.Get(), "currentModel");
  // The pointer returned by ToDispatch is a temporary that lives until the end of the full
  // statement, long enough for the call; the raw pointer from Get must not be stored beyond it.
  Variant root = DispatchGetByName(model.ToDispatch().Get(), "rootCategory");
  Variant classes = DispatchGetByName(root.ToDispatch().Get(), "classes");
  EXPECT_EQ(DispatchGetByName(classes.ToDispatch().Get(), "count").ToInt32(), 1);
  // The index is passed as a 16-bit integer, so GetAt has to accept that variant type.
  Variant first = DispatchGetByName(classes.ToDispatch().Get(), "GetAt", {Variant(std::int16_t{1})});
  // Walking down by names must end at the very class created above, not at an equal copy.
  EXPECT_TRUE(SameObject(first.ToDispatch().Get(), d));
  Variant attr = DispatchGetByName(d, "AddAttribute",
                                   {Variant::FromUtf8("FX"), Variant::FromUtf8("Integer"), Variant::FromUtf8("")});
  Variant exportControl = DispatchGetByName(attr.ToDispatch().Get(), "ExportControl");
  EXPECT_EQ(DispatchGetByName(exportControl.ToDispatch().Get(), "name").ToUtf8(), "PrivateAccess");
}

TEST(HostDispatchTest, TheMembersPellmarkCallsByName) {
  ComPtr<HostApplication> app(new HostApplication);
  ComPtr<HostClass> cls = app->CurrentModel()->RootCategory()->AddClass("TFoo");
  ComPtr<HostAttribute> attr = cls->AddAttribute("FBar", "Integer", "");
  ComPtr<HostAssociation> assoc = cls->AddAssociation("FOwner", "TFoo");
  struct Case {
    // A raw pointer that holds no reference; the ComPtr variables above keep the elements in
    // existence while the table is used.
    IDispatch* object;
    const char* member;
    const char* text;  // the answer as text (objects: their name member)
  };
  const Case cases[] = {
      {app.Get(), "currentModel", nullptr},
      {app->CurrentModel(), "rootCategory", "Logical View"},
      {app->CurrentModel()->RootCategory(), "Categories", nullptr},
      {app->CurrentModel()->RootCategory(), "classes", nullptr},
      {cls.Get(), "attributes", nullptr},
      {cls.Get(), "getAssociations", nullptr},
      {cls.Get(), "documentation", ""},
      {attr.Get(), "type", "Integer"},
      {attr.Get(), "Derived", "False"},
      {attr.Get(), "Static", "False"},
      {attr.Get(), "ExportControl", "PrivateAccess"},
      {assoc.Get(), "Derived", "False"},
      {assoc->Role1(), "class", "TFoo"},
      {assoc->Role1(), "navigable", "True"},
      {assoc->Role1(), "aggregate", "False"},
      {assoc->Role1(), "Static", "False"},
      {assoc->Role1(), "containment", "Unspecified"},
      {assoc->Role1(), "exportControl", "PublicAccess"},
  };
  // A null text means that any non-empty object will do. Otherwise an object answer is compared by
  // its name member and a plain answer by its text, so a boolean appears as "True" or "False".
  for (const Case& c : cases) {
    const Variant v = DispatchGetByName(c.object, c.member);
    if (v.BaseType() == VT_DISPATCH) {
      // A variant of dispatch type can still hold a null pointer, so this is asserted before the
      // object is called.
      ASSERT_TRUE(v.HoldsObject()) << c.member;
      if (c.text) {
        EXPECT_EQ(DispatchGetByName(v.ToDispatch().Get(), "name").ToUtf8(), c.text) << c.member;
      }
    } else {
      // A plain value needs an expected text; stopping here keeps a null pointer out of the
      // comparison below.
      ASSERT_TRUE(c.text) << c.member;
      EXPECT_EQ(v.ToUtf8(), c.text) << c.member;
    }
  }
  DispatchInvokeByName(cls.Get(), "deleteAttribute", InvokeKind::Method, std::vector<Variant>{Variant(attr.Get())});
  // The ComPtr still keeps the object in memory after the deletion, which is why it can be asked
  // whether it is alive.
  EXPECT_FALSE(attr->IsAlive());
  DispatchInvokeByName(cls.Get(), "DELETEASSOCIATION", InvokeKind::Method, std::vector<Variant>{Variant(assoc.Get())});
  EXPECT_FALSE(assoc->IsAlive());
}

TEST(HostDispatchTest, InterfaceCastsFailForObjectsLackingTheInterface) {
  ComPtr<HostApplication> app(new HostApplication);
  ComPtr<HostClass> cls = app->CurrentModel()->RootCategory()->AddClass("TFoo");
  ComPtr<IDispatch> d(cls.Get());
  // The answer is again taken as IDispatch; the interface id alone decides whether the query
  // succeeds.
  EXPECT_TRUE(d.Query<IDispatch>(IID_IRoseClass));
  EXPECT_TRUE(d.Query<IDispatch>(IID_IRoseItem));
  EXPECT_FALSE(d.Query<IDispatch>(IID_IRoseCategory));
  // A class is an item but not a controlled unit, whereas the root category below is one.
  EXPECT_FALSE(d.Query<IDispatch>(IID_IRoseControlledUnit));
  ComPtr<IDispatch> root(app->CurrentModel()->RootCategory());
  EXPECT_TRUE(root.Query<IDispatch>(IID_IRoseControlledUnit));
}

TEST(HostDispatchTest, AFailingCallReportsItsMessageThroughTheErrorInformation) {
  ComPtr<HostApplication> app(new HostApplication);
  ComPtr<HostClass> cls = app->CurrentModel()->RootCategory()->AddClass("TFoo");
  ComPtr<HostAssociation> a = cls->AddAssociation("FX", "TFoo");
  Variant role = DispatchGet(a.Get(), 413);
  Variant result;
  const Variant args[] = {Variant::FromUtf8("many")};
  // Invoke is called directly because the dispatch helpers would turn the failure into an
  // exception, and the test wants the bare result code and the error information.
  const HRESULT hr = role.ToDispatch()->Invoke(617, InvokeKind::PropertyPut, DispArgs(args), &result);
  EXPECT_TRUE(Failed(hr));
  TErrorInfo info;
  ASSERT_TRUE(GetErrorInfo(info));
  EXPECT_EQ(WideToUtf8(info.description), "\"many\" is not a cardinality");
  // Through the calling side the failure is an exception with the host's message.
  try {
    DispatchCall(cls.Get(), 203);  // no such member on a class
    // Reached only when the call returns normally, which counts as a failure of the test.
    ADD_FAILURE();
  } catch (const EOleSysError& e) {
    EXPECT_EQ(e.ErrorCode(), DISP_E_MEMBERNOTFOUND);
  }
  try {
    DispatchCall(cls.Get(), 119, {Variant::FromUtf8("Delphi"), Variant::FromUtf8("Knd")});
    // Here the host refuses with a message of its own, so the exception caught carries that text
    // and not just a code.
    ADD_FAILURE();
  } catch (const EOleException& e) {
    EXPECT_EQ(e.Message(), "unknown property \"Knd\" of tool \"Delphi\"");
  }
}

TEST(HostDispatchTest, ObjectsMadeByClass) {
  HostClassObjects classes;
  ComPtr<IDispatch> model = CreateDispatchObject(CLSID_CoRoseModel);
  ASSERT_TRUE(model);
  EXPECT_EQ(DispatchCall(model.Get(), 12441).ToUtf8(), "");
  ComPtr<IDispatch> collection = CreateDispatchObject(CLSID_CoRoseClassCollection);
  ASSERT_TRUE(collection.Query<IDispatch>(IID_IRoseClassCollection));
  ComPtr<IDispatch> root = DispatchGet(model.Get(), 417).ToDispatch();
  ComPtr<IDispatch> cls = DispatchCall(root.Get(), 421, {Variant::FromUtf8("TFoo")}).ToDispatch();
  // The collection belongs to no model and starts empty, so the count read through id 202 is 1
  // after this one call.
  DispatchCall(collection.Get(), 208, {Variant(cls)});
  EXPECT_EQ(DispatchGet(collection.Get(), 202).ToInt32(), 1);
  EXPECT_TRUE(DispatchCall(collection.Get(), 204, {Variant(cls)}).ToBool());
}

}  // namespace
}  // namespace tw::plat::rosehost
