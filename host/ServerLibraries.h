#pragma once
// The add-in libraries as an installation sets them up: found in lib/ beside the program, registered
// (their own DllRegisterServer), the parser tables' folder made the per-machine "ParserTablesPath",
// and their objects made by programmatic identifier and called by name, as the modelling host does.

#include <string>

#include "platform/automation/ComPtr.h"
#include "platform/automation/Dispatch.h"

namespace tw::host {

// lib/ beside the folder of the program.
std::string LibraryFolder();

// Registers the library of that file name in the library folder; raises with the loader's or the
// library's message.
void RegisterLibrary(const std::string& fileName);

// The folder becomes the per-machine "ParserTablesPath" that the program and the libraries read
// (without a registry folder of their own, each reads the hive beside its binary: both are written).
void SetParserTablesPath(const std::string& folder);

// A new object of the registered class.
plat::ComPtr<plat::IDispatch> CreateAddinObject(const std::string& progId);

}  // namespace tw::host
