/*
 * Runs a text script against an add-in object, line by line. Run reads a line, SplitWords cuts it
 * into words and Step picks the action by the first word: a call through IDispatch, a change of
 * the host's selection, or an action on the desktop's windows. A refusal is an exception, which
 * Run turns into one message before it stops. The selection and the planned answers live outside
 * the session, in the host's model and the desktop, so the order of the lines matters: an answer
 * comes before the step that opens its box.
 */
#include "host/Session.h"

#include <charconv>
#include <cstdint>
#include <istream>
#include <limits>
#include <optional>
#include <ostream>

#include "host/ItemFinder.h"
#include "platform/automation/DispatchCall.h"
#include "platform/rosehost/HostApplication.h"
#include "platform/rosehost/HostTesting.h"
#include "platform/sysutils/Exception.h"
#include "platform/widgets/Desktop.h"
#include "rose/RoseItems.h"

namespace tw::host {

namespace {

using plat::Variant;

[[noreturn]] void Refuse(const std::string& text) { throw tw::Exception(text); }

// The count includes the verb, so "close WINDOW" needs 2. The check comes before the words are
// indexed.
void NeedWords(const std::vector<std::string>& words, std::size_t count, const char* usage) {
  if (words.size() != count) Refuse(std::string("usage: ") + usage);
}

plat::TMsgDlgBtn ButtonNamed(const std::string& name) {
  static const std::pair<const char*, plat::TMsgDlgBtn> kButtons[] = {
      {"Yes", plat::TMsgDlgBtn::mbYes},       {"No", plat::TMsgDlgBtn::mbNo},
      {"OK", plat::TMsgDlgBtn::mbOK},         {"Cancel", plat::TMsgDlgBtn::mbCancel},
      {"Abort", plat::TMsgDlgBtn::mbAbort},   {"Retry", plat::TMsgDlgBtn::mbRetry},
      {"Ignore", plat::TMsgDlgBtn::mbIgnore}, {"All", plat::TMsgDlgBtn::mbAll},
      {"NoToAll", plat::TMsgDlgBtn::mbNoToAll}, {"YesToAll", plat::TMsgDlgBtn::mbYesToAll},
      {"Help", plat::TMsgDlgBtn::mbHelp}};
  for (const auto& [text, button] : kButtons)
    if (name == text) return button;
  Refuse("no such button: " + name);
}

// A 16-bit argument, refused rather than cut down when the text is not such a number.
std::int16_t SmallInteger(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so stop must reach the end: "12x" is
  // refused, and so are a leading blank or plus sign. "40000" fits an int, but the range check
  // refuses it as above 32767.
  if (text.empty() || error != std::errc() || stop != end || value < std::numeric_limits<std::int16_t>::min() ||
      value > std::numeric_limits<std::int16_t>::max())
    Refuse("@int needs a 16-bit number, not " + text);
  return static_cast<std::int16_t>(value);
}

// The type of the context menu the host shows for a selected item, as add-ins register their
// entries for it: 2 packages and subsystems, 4 classes, 5 attributes, 6 operations, 7 modules,
// 8 roles; none for other items.
std::optional<std::int16_t> MenuTypeOf(const plat::rosehost::HostItem& item) {
  namespace rh = plat::rosehost;
  if (dynamic_cast<const rh::HostCategory*>(&item) || dynamic_cast<const rh::HostSubsystem*>(&item)) return 2;
  if (dynamic_cast<const rh::HostClass*>(&item)) return 4;
  if (dynamic_cast<const rh::HostAttribute*>(&item)) return 5;
  if (dynamic_cast<const rh::HostOperation*>(&item)) return 6;
  if (dynamic_cast<const rh::HostModule*>(&item)) return 7;
  if (dynamic_cast<const rh::HostRole*>(&item)) return 8;
  return std::nullopt;
}

// The add-in's entry of that internal name in the menu the host shows for the selection (any of
// its menus unless exactly one item is selected), as last registered; none when there is none.
const plat::rosehost::HostContextMenuItem* ShownEntry(const plat::rosehost::HostApplication& application,
                                                      const std::string& internalName) {
  const plat::rosehost::HostAddInManager* manager = application.AddInManager();
  const plat::rosehost::HostAddIn* addIn = manager != nullptr ? manager->Find("Delphi") : nullptr;
  if (addIn == nullptr) return nullptr;
  // Three cases. With no item or several selected, anyMenu stays true and the name alone decides.
  // With one item of a known type the entry's menu must match too, so a class takes only entries
  // of menu 4. With one item of another type menuType stays empty and nothing matches.
  std::optional<std::int16_t> menuType;
  bool anyMenu = true;
  if (const plat::rosehost::HostModel* model = application.CurrentModel()) {
    const std::vector<plat::rosehost::HostItem*> selected = model->GetSelectedItems();
    if (selected.size() == 1) {
      menuType = MenuTypeOf(*selected[0]);
      anyMenu = false;
    }
  }
  const plat::rosehost::HostContextMenuItem* found = nullptr;
  // There is no break, so a later entry of the same name and menu replaces an earlier one.
  for (const auto& item : addIn->menuItems)
    if (item->internalName == internalName && (anyMenu || (menuType && item->menuType == *menuType)))
      found = item.Get();
  return found;
}

}  // namespace

// The application and the stream are held by reference and must outlive the session.
TSession::TSession(plat::rosehost::HostApplication& application, plat::ComPtr<plat::IDispatch> addin,
                   std::ostream& out)
    : application_(application), addin_(std::move(addin)), out_(out) {}

// Walks the line once with i: blanks are skipped, then a quoted or a bare word is taken. The
// carriage return counts as a blank, so lines ending in CR LF read the same. For example, type
// Main "a \"b\" c" gives three words: type, Main and a "b" c.
std::vector<std::string> TSession::SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    std::string word;
    // A quote opens a quoted word only at the word's start; within a bare word it is an ordinary
    // character, so a"b stays one word. A pair "" gives an empty word, which is how an empty text
    // is passed.
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // The backslash takes the next character as it is, so \n gives the letter n, and a path in
        // quotes needs its backslashes doubled.
        if (c == '\\' && i < line.size()) {
          word.push_back(line[i++]);
        } else {
          word.push_back(c);
        }
      }
      if (!closed) Refuse("a quoted word is not closed");
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word.push_back(line[i++]);
    }
    words.push_back(std::move(word));
  }
  return words;
}

bool TSession::Run(std::istream& in, const std::string& fileName, std::ostream& err) {
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before blank lines and comments are passed over, so the number in a message is the
    // line's place in the file.
    ++number;
    try {
      const std::vector<std::string> words = SplitWords(line);
      if (words.empty() || words[0].starts_with("#")) continue;
      Step(words);
      // Pending messages are handled before the next line, so that it meets their effects; inside
      // the try, so that a failure here is also reported under this line.
      plat::TDesktop::ProcessMessages();
    } catch (const std::exception& e) {
      err << fileName << ':' << number << ": " << e.what() << '\n';
      return false;
    }
  }
  return true;
}

void TSession::Step(const std::vector<std::string>& words) {
  const std::string& verb = words[0];
  if (verb == "call") {
    Call(words);
  } else if (verb == "select") {
    // With no names the list is empty, and so is the selection then set.
    Select(std::vector<std::string>(words.begin() + 1, words.end()));
  } else if (verb == "entry") {
    NeedWords(words, 2, "entry INTERNAL-NAME");
    Entry(words[1]);
  } else if (verb == "click") {
    NeedWords(words, 3, "click WINDOW CONTROL");
    plat::TDesktop::Click(words[1], words[2]);
  } else if (verb == "node") {
    NeedWords(words, 4, "node WINDOW TREE PATH");
    plat::TDesktop::ClickNode(words[1], words[2], words[3]);
  } else if (verb == "expand") {
    NeedWords(words, 4, "expand WINDOW TREE PATH");
    plat::TDesktop::ExpandNode(words[1], words[2], words[3]);
  } else if (verb == "item") {
    NeedWords(words, 4, "item WINDOW LIST CAPTION");
    plat::TDesktop::ClickItem(words[1], words[2], words[3]);
  } else if (verb == "popup") {
    // The word count tells the two forms apart: five words hold a node path, four do not.
    if (words.size() == 5) {
      plat::TDesktop::ChooseNodePopupItem(words[1], words[2], words[3], words[4]);
    } else {
      NeedWords(words, 4, "popup WINDOW CONTROL [NODE-PATH] ITEM");
      plat::TDesktop::ChoosePopupItem(words[1], words[2], words[3]);
    }
  } else if (verb == "type") {
    NeedWords(words, 4, "type WINDOW EDIT TEXT");
    plat::TDesktop::TypeText(words[1], words[2], words[3]);
  } else if (verb == "enter") {
    NeedWords(words, 4, "enter WINDOW CONTROL TEXT");
    plat::TDesktop::EnterText(words[1], words[2], words[3]);
  } else if (verb == "close") {
    NeedWords(words, 2, "close WINDOW");
    plat::TDesktop::Close(words[1]);
  } else if (verb == "answer") {
    Answer(words);
  } else if (verb == "dump") {
    if (words.size() == 2 && words[1] == "windows") {
      out_ << plat::TDesktop::Windows();
    } else {
      NeedWords(words, 3, "dump windows | dump WINDOW CONTROL");
      out_ << plat::TDesktop::Dump(words[1], words[2]);
    }
  } else if (verb == "boxes") {
    for (const std::string& box : plat::TDesktop::BoxesShown()) out_ << "box: " << box << '\n';
    plat::TDesktop::ClearBoxes();
  } else {
    Refuse("unknown step: " + verb);
  }
}

void TSession::Call(const std::vector<std::string>& words) {
  if (words.size() < 2) Refuse("usage: call METHOD [ARG...]");
  const std::string& method = words[1];
  std::vector<Variant> outputs;
  // Each @out argument refers to an element of outputs, so the vector must not move its elements
  // as it grows. The line has fewer @out words than words, so this reserve is always enough.
  outputs.reserve(words.size());
  std::vector<Variant> args;
  for (std::size_t i = 2; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "@app") {
      args.emplace_back(static_cast<plat::IDispatch*>(&application_));
    } else if (word == "@item") {
      if (++i >= words.size()) Refuse("@item needs a qualified name");
      const rose::Model model(plat::ComPtr<plat::IDispatch>(application_.CurrentModel()));
      const rose::Item item = TItemFinder(words[i]).Find(model);
      if (!item) Refuse("no model item " + words[i]);
      args.emplace_back(item.Dispatch());
    } else if (word == "@none") {
      args.emplace_back(static_cast<plat::IDispatch*>(nullptr));
    } else if (word == "@int") {
      if (++i >= words.size()) Refuse("@int needs a number");
      args.emplace_back(SmallInteger(words[i]));
    } else if (word == "@true" || word == "@false") {
      args.emplace_back(word == "@true");
    } else if (word == "@out") {
      outputs.emplace_back();
      args.push_back(Variant::Ref(outputs.back()));
    } else {
      // A word that is none of the above is passed as text, so 5 arrives as the text "5", while
      // @int 5 passes the number.
      args.push_back(Variant::FromUtf8(word));
    }
  }
  const Variant result =
      plat::DispatchInvokeByName(addin_.Get(), method, plat::InvokeKind::Method, plat::DispArgs(args.data(), args.size()));
  // An empty result prints no line, but the outputs are still printed, in the order of their @out
  // words.
  if (!result.IsEmpty()) out_ << method << " -> " << result.ToUtf8() << '\n';
  for (const Variant& output : outputs) out_ << method << " out: " << output.ToUtf8() << '\n';
}

void TSession::Select(const std::vector<std::string>& names) {
  const rose::Model model(plat::ComPtr<plat::IDispatch>(application_.CurrentModel()));
  std::vector<plat::rosehost::HostItem*> items;
  for (const std::string& name : names) {
    const rose::Item item = TItemFinder(name).Find(model);
    if (!item) Refuse("no model item " + name);
    items.push_back(dynamic_cast<plat::rosehost::HostItem*>(item.Dispatch()));
  }
  // Set only once every name is found: an unknown name ends the step with the earlier selection in
  // place.
  plat::rosehost::testing::SetSelection(*application_.CurrentModel(), items);
}

void TSession::Entry(const std::string& internalName) {
  plat::ComPtr<plat::IDispatch> app(static_cast<plat::IDispatch*>(&application_));
  bool enabled = false;
  Variant enableArgs[] = {Variant(app), Variant(std::int16_t{0}), Variant::Ref(enabled)};
  // This call comes first because the add-in may change its entries' menuState in it; the entry is
  // therefore looked up only afterwards.
  plat::DispatchInvokeByName(addin_.Get(), "OnEnableContextMenuItems", plat::InvokeKind::Method,
                             plat::DispArgs(enableArgs, 3));
  // The host shows the add-in's entries of the selected item's menu, and the user can choose only an
  // enabled one.
  const plat::rosehost::HostContextMenuItem* entry = ShownEntry(application_, internalName);
  if (entry == nullptr) Refuse("Cannot choose the entry " + internalName + ": the menu shown holds no such entry");
  if (entry->menuState == 0) Refuse("Cannot choose the entry " + internalName + ": it is disabled");
  plat::WideString name = Variant::FromUtf8(internalName).ToWide();
  bool handled = false;
  // name and handled are passed by reference and live here until the call returns. handled starts
  // false, so an add-in that does not set it counts as not having taken the entry.
  Variant selectArgs[] = {Variant(app), Variant::Ref(name), Variant::Ref(handled)};
  plat::DispatchInvokeByName(addin_.Get(), "OnSelectedContextMenuItem", plat::InvokeKind::Method,
                             plat::DispArgs(selectArgs, 3));
  if (!handled) Refuse("the entry " + internalName + " was not taken (not exactly one item selected)");
}

void TSession::Answer(const std::vector<std::string>& words) {
  NeedWords(words, 3, "answer box BUTTON | answer dialog FILE|- | answer form CONTROL|-");
  const std::string& kind = words[1];
  const std::string& answer = words[2];
  if (kind == "box") {
    plat::TDesktop::AnswerNextBox(ButtonNamed(answer));
  } else if (kind == "dialog") {
    // "-" becomes nullopt, which cancels the dialog; other text is passed on as the file name.
    plat::TDesktop::AnswerNextDialog(answer == "-" ? std::nullopt : std::optional<std::string>(answer));
  } else if (kind == "form") {
    plat::TDesktop::AnswerNextModalForm(answer == "-" ? std::nullopt : std::optional<std::string>(answer));
  } else {
    Refuse("answer box, dialog or form, not " + kind);
  }
}

}  // namespace tw::host
