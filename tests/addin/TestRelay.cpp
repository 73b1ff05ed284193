/*
 * Gives the tests a relay that can be found under its registered name and writes down what is done
 * to it. The registration object resets the journal, then publishes a factory and a registry entry
 * for the relay; reading pluginInstance from the relay makes the plug-in. Relay and plug-in keep
 * no state: their handlers write into the one shared journal and read from it whether to refuse. A
 * test therefore sets the expected server and the refusals after it has made the registration.
 */
#include "tests/addin/TestRelay.h"

#include "platform/automation/ClassFactory.h"
#include "platform/automation/ComObj.h"
#include "platform/sysutils/Exception.h"

namespace tw::addin::test {
namespace {

using plat::DispArgs;
using plat::Variant;

constexpr plat::CLSID kRelayClass = plat::MakeGuid("{0D3D8F4B-7A25-4C8E-9E51-3B1C6F0A2D77}");

// Compares identities through IUnknown, since pointers to other interfaces of one object may
// differ. With no expected server set, any object is described as "object".
std::string Describe(const Variant& value) {
  const plat::ComPtr<plat::IDispatch> object = value.ToDispatch();
  if (!object) return "none";
  const plat::ComPtr<plat::IUnknown> identity = object.Query<plat::IUnknown>(plat::IUnknown::kIid);
  return identity.Get() == RelayJournal().server ? "server" : "object";
}

class TTestPlugin : public plat::TAutoObject {
 public:
  const plat::DispatchTable& GetDispatchTable() const override {
    static const plat::DispatchTable table =
        plat::DispatchTable::Build<TTestPlugin>()
            .Method(1, "RegisterLink", 1,
                    [](TTestPlugin&, DispArgs a) {
                      // Written down before the refusal, so that a refused call still shows in the
                      // journal.
                      RelayJournal().calls.push_back("plugin.RegisterLink(" + Describe(a[0]) + ")");
                      if (RelayJournal().refuseRegisterLink) throw tw::Exception("no link wanted");
                      return Variant();
                    })
            .Method(2, "ProjectPath", 0,
                    [](TTestPlugin&, DispArgs) {
                      RelayJournal().calls.push_back("plugin.ProjectPath");
                      return Variant::FromUtf8("/work/Demo.dpr");
                    })
            .Method(3, "AddFile", 1,
                    [](TTestPlugin&, DispArgs a) {
                      RelayJournal().calls.push_back("plugin.AddFile(" + a[0].ToUtf8() + ")");
                      return Variant();
                    })
            .Method(4, "RemoveFile", 1,
                    [](TTestPlugin&, DispArgs a) {
                      RelayJournal().calls.push_back("plugin.RemoveFile(" + a[0].ToUtf8() + ")");
                      return Variant();
                    })
            .Table();
    return table;
  }
};

class TTestRelay : public plat::TAutoObject {
 public:
  const plat::DispatchTable& GetDispatchTable() const override {
    static const plat::DispatchTable table =
        plat::DispatchTable::Build<TTestRelay>()
            .Put(1, "linkInstance",
                 [](TTestRelay&, const Variant& v) {
                   const std::string link = Describe(v);
                   RelayJournal().calls.push_back("relay.linkInstance := " + link);
                   // Only letting go is refused: a put of the server succeeds even with the flag
                   // set. The call is already in the journal at this point.
                   if (link == "none" && RelayJournal().refuseUnlink) throw tw::Exception("The relay keeps its link");
                 })
            .Get(2, "pluginInstance",
                 [](TTestRelay&, DispArgs) {
                   RelayJournal().calls.push_back("relay.pluginInstance");
                   // Each read makes a new plug-in; whoever reads it holds the reference.
                   return Variant(plat::MakeObject<TTestPlugin>());
                 })
            .Table();
    return table;
  }
};

}  // namespace

// One journal serves the whole test program, so its contents outlast a test until the next
// registration clears them.
TRelayJournal& RelayJournal() {
  static TRelayJournal journal;
  return journal;
}

TTestRelayRegistration::TTestRelayRegistration() {
  RelayJournal() = TRelayJournal();
  const plat::ComPtr<plat::TComObjectFactory> factory =
      plat::TComObjectFactory::Make<TTestRelay>(kRelayClass, "Tarnwick.Relay", "Test relay", "");
  registration_ = std::make_unique<plat::TClassObjectRegistration>(kRelayClass, factory.Get());
  // The entry ties the name to the class id, and the class object above makes the instances; both
  // use the same id.
  plat::TClassRegistration entry{kRelayClass, "Tarnwick.Relay", "Test relay", "", "", plat::GUID_NULL, ""};
  plat::OleCheck(plat::RegisterClassEntry(entry));
}

// Takes back both registrations, so that a later test which expects no relay does not find this
// one. The result is not checked, as a destructor should not raise.
TTestRelayRegistration::~TTestRelayRegistration() {
  registration_.reset();
  plat::TClassRegistration entry{kRelayClass, "Tarnwick.Relay", "Test relay", "", "", plat::GUID_NULL, ""};
  plat::UnregisterClassEntry(entry);
}

}  // namespace tw::addin::test
