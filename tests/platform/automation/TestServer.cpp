// A small in-process server library for the tests: two classes (one without threading model,
// one "Apartment") in one type library, built like a deliverable.

#include "platform/automation/Automation.h"
#include "platform/automation/ComServer.h"

namespace {

using namespace tw::plat;

// The tests that load this library repeat these ids, so both places must change together.
constexpr CLSID CLSID_Single = MakeGuid("{3A0E5C71-92B4-4F0D-8C3E-71A2D4B6E801}");
constexpr CLSID CLSID_Apartment = MakeGuid("{3A0E5C71-92B4-4F0D-8C3E-71A2D4B6E802}");
constexpr GUID LIBID_TestServer = MakeGuid("{3A0E5C71-92B4-4F0D-8C3E-71A2D4B6E803}");

class TEcho : public TAutoObject {
 public:
  // Both registered classes share this type and its one table, so what differs between them has to
  // come from the object.
  const DispatchTable& GetDispatchTable() const override {
    static const DispatchTable table =
        DispatchTable::Build<TEcho>()
            .Method(1, "Echo", 1, [](TEcho& self, DispArgs a) {
              // The error source tells the two classes apart in the reply, for example
              // "TarnwickTest.Single: x".
              return Variant::FromUtf8(self.ErrorSource() + ": " + a[0].ToUtf8());
            })
            .Method(2, "Fail", 0, [](TEcho&, DispArgs) -> Variant { throw tw::Exception("echo failed"); })
            .Get(3, "LibraryObjects", [](TEcho&, DispArgs) {
              // Runs inside the library and so reports the library's own object count, including
              // the object being asked.
              return Variant(static_cast<std::int32_t>(ModuleObjectCount()));
            })
            .Table();
    return table;
  }
};

// Passed to the export macro at the end, which connects the library's entry points with these
// factories.
void InitTestServer(TComServer& server) {
  server.SetTypeLibrary("Tarnwick Test Type Library", LIBID_TestServer);
  server.AddFactory(TComObjectFactory::Make<TEcho>(CLSID_Single, "TarnwickTest.Single",
                                                   "Single Object", ""));
  server.AddFactory(TComObjectFactory::Make<TEcho>(CLSID_Apartment, "TarnwickTest.Apartment",
                                                   "Apartment Object", "Apartment"));
}

}  // namespace

TW_AUTOMATION_SERVER_EXPORTS(InitTestServer)
