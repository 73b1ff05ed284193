/*
 * Holds the table that ties each command name to its usage line, summary and function, and prints
 * the help from it. Two small commands are written out here; the table takes the other functions
 * from the headers above. A command gets its arguments and two streams, results going to one and
 * messages to the other, and returns an exit code. In the two commands here, 0 means done, 1 a
 * file that cannot be used and 2 wrong arguments.
 */
#include "host/Commands.h"

#include <fstream>
#include <iostream>
#include <optional>

#include "core/DelphiUtilities.h"
#include "core/FeatureMapping.h"
#include "host/EngineeringCommands.h"
#include "host/FileArguments.h"
#include "host/ModelCommands.h"
#include "host/PreviewCommand.h"
#include "host/SessionCommands.h"
#include "host/SourceCommands.h"
#include "platform/files/Paths.h"
#include "platform/text/Unicode.h"
#include "platform/text/Windows1252.h"

namespace tw::host {
namespace {

// The feature switches as the per-user "IgnoredFeatures" setting leaves them.
int RunFeatures(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (!args.empty()) {
    err << "tarnwick features: takes no arguments\n";
    return 2;
  }
  // The loop reads through the global mapping, so it has to run between Initialize and Finalize. A
  // return added in between would have to finalize as well.
  core::TFeatureMapping::Initialize();
  // The cast relies on the features being numbered from 0 to kFeatureCount - 1 without gaps.
  for (int i = 0; i < core::kFeatureCount; ++i) {
    const auto feature = static_cast<core::TFeature>(i);
    out << core::FeatureName(feature) << ": " << (core::theFeatureMapping->IsEnabled(feature) ? "on" : "off") << '\n';
  }
  core::TFeatureMapping::Finalize();
  return 0;
}

// The Delphi identifier made from each model name in a file (UTF-8, one name a line). Identifiers
// are made from the Windows-1252 form of a name.
int RunIdentifiers(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1) {
    err << "tarnwick identifiers: needs one file of model names\n";
    return 2;
  }
  // Problems with the argument are reported before the file is opened. The message is escaped
  // because it can repeat text from the command line.
  if (std::optional<std::string> problem = FileArgumentProblem(args[0])) {
    err << "tarnwick identifiers: " << plat::EscapedForDisplay(*problem) << '\n';
    return 1;
  }
  std::ifstream in(plat::ResolvePath(args[0]), std::ios::binary);
  if (!in) {
    err << "tarnwick identifiers: cannot read " << plat::EscapedForDisplay(args[0]) << '\n';
    return 1;
  }
  std::string name;
  // A last line without a line feed is still read. An empty line is not skipped: it prints a pair
  // of empty quotes and whatever identifier is made from an empty name.
  while (std::getline(in, name)) {
    // The file is opened as binary, so a line ending in CR LF keeps its CR: "Shape" followed by CR
    // becomes "Shape" here, and the CR does not reach the identifier.
    if (!name.empty() && name.back() == '\r') name.pop_back();
    // The left side shows the name in the bytes it was read in; only the copy given to
    // MakeIdentifier is converted.
    out << '"' << name << "\" -> " << core::theDelphiUtilities->MakeIdentifier(plat::Utf8ToWindows1252(name), true, true) << '\n';
  }
  // getline stops in the same way at the end of the file and on a read error, and bad() tells the
  // two apart. Lines printed before the error stay in the output, so the exit code is what shows
  // that the list is incomplete.
  if (in.bad()) {
    err << "tarnwick identifiers: cannot read " << plat::EscapedForDisplay(args[0]) << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

// The table is built on the first call and lives until the process ends, so callers may keep the
// reference and pointers to its entries. The order of the entries is the order of the help. Each
// entry gives name, usage, summary and function in that order; a summary of several lines starts
// each further line with six blanks, to line up with the first line as PrintHelp indents it.
const std::vector<TCommand>& Commands() {
  static const std::vector<TCommand> commands = {
      {"features", "tarnwick features", "show the feature switches of the per-user settings", &RunFeatures},
      {"identifiers", "tarnwick identifiers NAMES.txt",
       "make a Delphi identifier of each model name (UTF-8 text, one name a line)", &RunIdentifiers},
      {"tokens", "tarnwick tokens [--tables DIR] FILE...",
       "scan Delphi source files into tokens and write them back, checking that every byte is kept", &RunTokens},
      {"parse", "tarnwick parse [--tables DIR] [--quiet] FILE...",
       "parse each project (.dpr, .dpk) with the units it reaches, or unit (.pas), and write each file back\n"
       "      unedited, checking it is unchanged; ends with \"N parsed, M failed, K differ\" (--quiet: only\n"
       "      failures and that line)",
       &RunParse},
      {"dump", "tarnwick dump MODEL.json", "print a model file as an indented text tree", &RunDump},
      {"resave", "tarnwick resave MODEL.json [-o OUT.json]",
       "load a model file and save it again (in place, or to OUT.json)", &RunResave},
      {"addin", "tarnwick addin MODEL.json SESSION [--tables DIR] [-o OUT.json]",
       "load the add-in library as the modelling host does, activate it over the model, run the session's\n"
       "      steps (methods, selections, context-menu entries, user actions on its windows), deactivate\n"
       "      it and save the model (in place, or to OUT.json)",
       &RunAddin},
      {"pellmark", "tarnwick pellmark MODEL.json SESSION [-o OUT.json]",
       "load the Pellmark library, start its converter over the model, run the session's steps and save\n"
       "      the model (in place, or to OUT.json)",
       &RunPellmark},
      {"reverse", "tarnwick reverse [--tables DIR] [--node NAME] [--raise-errors] PROJECT.dpr MODEL.json [-o OUT.json]",
       "reverse-engineer the project (or the dotted node, e.g. Shapes.TSquare) into the model and save it,\n"
       "      in place or to OUT.json; a missing MODEL.json starts an empty model (through the add-in library's\n"
       "      Server, as the modelling host calls it)",
       &RunReverse},
      {"forward", "tarnwick forward [--tables DIR] [--node NAME] [--raise-errors] PROJECT.dpr MODEL.json",
       "forward-engineer the model (or the dotted node) into the project's files, each rewritten file backed\n"
       "      up with \"~\"; the model is saved when the run changed it (through the add-in library's Server)",
       &RunForward},
      {"refresh", "tarnwick refresh [--tables DIR] PROJECT.dpr MODEL.json",
       "print the symbol tree as the model names it and as the code names it, \"*\" before a symbol whose\n"
       "      sides differ",
       &RunRefresh},
      {"preview", "tarnwick preview [--tables DIR] [--text] [--raise-errors] MODEL.json QUALIFIED-NAME",
       "print the code preview of the model's item of that name as \"tarnwick dump\" shows it (e.g.\n"
       "      \"Logical View::Shapes::TShape\"), made by the add-in library's Server, with the log of its making;\n"
       "      --text: its one-line text",
       &RunPreview},
  };
  return commands;
}

// Reads the same table that holds the functions, so a new entry shows up in the help without a
// change here. Each command takes a usage line indented by two blanks and a summary indented by
// six: "features" prints "tarnwick features" and, below it, what it shows.
void PrintHelp(std::ostream& out) {
  out << "usage: tarnwick COMMAND [ARGUMENTS]\n\ncommands:\n";
  for (const TCommand& c : Commands()) out << "  " << c.usage << "\n      " << c.summary << '\n';
}

}  // namespace tw::host
