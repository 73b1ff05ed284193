#pragma once
// A relay of the Delphi side for tests, registered as "Tarnwick.Relay" for the fixture's lifetime,
// and its plug-in. Both write every call made on them into one journal, naming an automation
// object passed to them "server" when it is the expected server, "none" when null, else "object".

#include <memory>
#include <string>
#include <vector>

#include "platform/automation/Automation.h"

namespace tw::addin::test {

struct TRelayJournal {
  std::vector<std::string> calls;
  // The object the calls are expected to pass (the server's IUnknown).
  plat::IUnknown* server = nullptr;
  // The put of linkInstance to none fails (a relay that will not let go).
  bool refuseUnlink = false;
  // The plug-in's RegisterLink fails.
  bool refuseRegisterLink = false;
};

// The journal of the relay and plug-in objects made while it lives.
TRelayJournal& RelayJournal();

class TTestRelayRegistration {
 public:
  TTestRelayRegistration();
  ~TTestRelayRegistration();
  TTestRelayRegistration(const TTestRelayRegistration&) = delete;
  TTestRelayRegistration& operator=(const TTestRelayRegistration&) = delete;

 private:
  std::unique_ptr<plat::TClassObjectRegistration> registration_;
};

}  // namespace tw::addin::test
