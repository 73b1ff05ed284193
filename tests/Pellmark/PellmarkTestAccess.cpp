// Test access to a Pellmark library loaded by a test: the library has its own application object
// and message-box service, which the test program cannot reach, so this export describes them as
// text. Built only into the testing variant of the library, never into the deliverable.

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "Utilities/Pellmark/QuorFm.h"
#include "Utilities/Pellmark/RoseCalls.h"
#include "platform/dialogs/MessageBoxes.h"
#include "platform/widgets/Dumps.h"
#include "tests/Pellmark/ViewDumps.h"

namespace {

using tw::pellmark::TConverter;

std::string Checks(const TConverter& w) {
  std::string marks;
  for (const tw::plat::TCheckBox* box : {w.ChkBoxAssoc, w.ChkBoxAssocRef, w.ChkBoxAssocValue}) {
    marks += box->Checked() ? '1' : '0';
  }
  return marks;
}

void DescribeWindow(std::ostream& out, TConverter& w) {
  out << "window \"" << w.Caption() << "\"" << (w.Showing() ? " shown" : " hidden")
      << (tw::pellmark::theConverter == &w ? " newest" : "") << "\n";
  out << "page " << w.PageSetQuor->ActivePage()->Caption() << "; AssocPanel "
      << (w.AssocPanel->Showing() ? "shown" : "hidden") << "; checks " << Checks(w) << "; mask "
      << (w.Mask() != nullptr ? w.Mask()->Text() : "(none)") << "\n";
  out << "packages:\n" << tw::plat::DumpTree(*w.mtSelector, true);
  // Sorted: the packages are searched in the order of their nodes' addresses.
  std::vector<std::string> chosen;
  for (int32_t i = 0; i < w.ChosenList().Count(); ++i) {
    chosen.push_back(tw::pellmark::RoseText(w.ChosenList().Item(i), "name"));
  }
  std::sort(chosen.begin(), chosen.end());
  out << "chosen:";
  for (const std::string& name : chosen) out << " " << name;
  out << "\n";
  out << "attribute types:\n" << tw::pellmark::test::DumpSuppliers(*w.LVAttr, true);
  out << "associations:\n" << tw::pellmark::test::DumpSuppliers(*w.LVAssoc, true);
}

}  // namespace

// Every window of the library's application, then the message boxes shown so far.
extern "C" __attribute__((visibility("default"))) const char* PellmarkTestingDescribe() {
  static std::string text;
  std::ostringstream out;
  tw::plat::TApplication& app = tw::plat::Application();
  for (int i = 0; i < app.ComponentCount(); ++i) {
    if (auto* window = dynamic_cast<TConverter*>(app.Components(i))) DescribeWindow(out, *window);
  }
  for (const tw::plat::TShownMessageBox& box : tw::plat::MessageBoxes().Shown()) {
    out << "message box: " << box.text << "\n";
  }
  text = out.str();
  return text.c_str();
}
