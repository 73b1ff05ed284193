#pragma once
// The layers a job starts as the add-in's start starts them, over an application whose current
// model is in place: the application becomes theRoseApplication, then the source-file stack, the
// feature switches and the parser tables; the log raises errors when asked, with no error logged
// yet. Stopped in reverse order, the previous application given back.

#include <string>

#include "platform/automation/ComPtr.h"
#include "platform/rosehost/HostApplication.h"
#include "rose/RoseItems.h"

namespace tw::host {

class THostLayers {
 public:
  THostLayers(const plat::ComPtr<plat::rosehost::HostApplication>& application, const std::string& tables,
              bool raiseErrors);
  ~THostLayers();
  THostLayers(const THostLayers&) = delete;
  THostLayers& operator=(const THostLayers&) = delete;

 private:
  rose::Application previous_;
};

}  // namespace tw::host
