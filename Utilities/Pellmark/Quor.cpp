/*
 * Connects the automation call Start to a new converter window: the dispatch table unpacks the
 * argument, and Start creates, records and shows the window.
 */
#include "Utilities/Pellmark/Quor.h"

#include "Utilities/Pellmark/QuorFm.h"

namespace tw::pellmark {

void TQuor::Start(const plat::Variant& roseInstant) {
  // Create returns only after the window is filled; if it throws, nothing is shown.
  TConverter* window = TConverter::Create(plat::Application(), plat::Variant(roseInstant.ToDispatch()));
  theConverter = window;
  window->Show();
}

const plat::DispatchTable& TQuor::GetDispatchTable() const {
  // Built once and shared by every TQuor; the empty variant means Start has no result.
  static const plat::DispatchTable table = plat::DispatchTable::Build<TQuor>()
                                               .Interface(IID_IQuor)
                                               .Method(DISPID_Start, "Start", 1,
                                                       [](TQuor& quor, plat::DispArgs args) {
                                                         quor.Start(args[0]);
                                                         return plat::Variant();
                                                       })
                                               .Table();
  return table;
}

}  // namespace tw::pellmark
