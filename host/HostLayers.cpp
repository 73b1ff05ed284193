/*
 * Sets up process-wide state for one job and undoes it on destruction, the application last.
 * Because that state is global, lifetimes must nest: the layers started last have to end first.
 */
#include "host/HostLayers.h"

#include "core/EventLogger.h"
#include "core/FeatureMapping.h"
#include "delphi/SourceFile.h"
#include "parser/DelphiParser.h"
#include "rose/RoseLibrary.h"
#include "rose/RoseUtilities.h"

namespace tw::host {

THostLayers::THostLayers(const plat::ComPtr<plat::rosehost::HostApplication>& application, const std::string& tables,
                         bool raiseErrors)
    : previous_(rose::theRoseApplication) {
  rose::TRoseLibrary::SetApplication(
      rose::Application(plat::ComPtr<plat::IDispatch>(static_cast<plat::IDispatch*>(application.Get()))));
  delphi::TDelphiSourceFile::Initialize();
  core::TFeatureMapping::Initialize();
  parser::TDelphiParser::LoadTables(tables);
  core::theEventLog->SetLogErrors(!raiseErrors);
  core::theEventLog->ErrorLogged = false;
}

THostLayers::~THostLayers() {
  // The log goes back to logging errors whatever raiseErrors was; its earlier mode is not kept,
  // unlike the application.
  core::theEventLog->SetLogErrors(true);
  parser::TDelphiParser::FreeTables();
  core::TFeatureMapping::Finalize();
  delphi::TDelphiSourceFile::Finalize();
  rose::TRoseLibrary::SetApplication(previous_);
}

}  // namespace tw::host
