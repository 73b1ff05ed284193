/*
 * Turns a piece of Delphi text into routine headings, bodies and properties by recursive descent
 * over a list of tokens. The reader's constructor scans the whole text, and ReadMembers then walks
 * the list once, moving each token into the node it belongs to or merging a run of them into one.
 * One position is shared by the reading methods and only moves forward, so the order of their
 * calls must follow the order of the text. Text that doesn't fit raises an exception in several
 * places. The fixture keeps the finished section and hands out its members by number, cast to the
 * class the test expects.
 */
#include "tests/delphi/RoutineTestSupport.h"

#include "core/DelphiUtilities.h"
#include "delphi/CompoundTypes.h"
#include "delphi/ParameterList.h"
#include "parser/DelphiTokenStream.h"
#include "platform/sysutils/Exception.h"

namespace tw::test {

using namespace tw::delphi;

namespace {

// A word in this list after a ";" continues the heading; any other word ends it. "forward" and
// "external" are absent because ReadBodyText takes them as the body.
const std::initializer_list<std::string_view> kDirectiveWords = {
    "virtual", "dynamic",  "override", "reintroduce", "abstract", "overload", "register", "pascal",   "cdecl",
    "stdcall", "safecall", "message",  "dispid",      "static",   "inline",   "export",   "varargs", "assembler"};

// These words end the argument of the specifier before them in ReadProperty.
const std::initializer_list<std::string_view> kSpecifierWords = {
    "index", "read", "write", "stored", "default", "nodefault", "implements", "dispid", "readonly", "writeonly"};

}  // namespace


// All tokens are read up front, so looking ahead is plain indexing.
TRoutineReader::TRoutineReader(TDelphiSourceFile& file, TMode mode) : mode_(mode) {
  parser::TDelphiTokenStream stream(file);
  while (std::unique_ptr<TDelphiSourceToken> token = stream.NextToken()) tokens_.push_back(std::move(token));
  // Whatever follows the last token, such as blanks or comments, is attached to it so that it
  // isn't lost on writing. An empty text has no token to carry it.
  if (!tokens_.empty()) tokens_.back()->SetTrailing(stream.RestOfInput());
}

bool TRoutineReader::At(std::string_view word, std::size_t ahead) const {
  // Past the end the answer is false, so callers can look ahead without checking the length first.
  return pos_ + ahead < tokens_.size() && tokens_[pos_ + ahead]->ImageIs(word);
}

bool TRoutineReader::AtAny(std::initializer_list<std::string_view> words, std::size_t ahead) const {
  for (std::string_view word : words) {
    if (At(word, ahead)) return true;
  }
  return false;
}

std::unique_ptr<TDelphiSourceToken> TRoutineReader::Take() {
  if (AtEnd()) throw tw::Exception("routine reader: unexpected end of text");
  // Moving the token out leaves a null slot behind pos_, so the list may be looked at only from
  // pos_ onwards.
  return std::move(tokens_[pos_++]);
}

std::unique_ptr<TDelphiSourceToken> TRoutineReader::Expect(std::string_view word) {
  if (!At(word)) {
    // The message counts tokens from 1.
    throw tw::Exception("routine reader: expected " + std::string(word) + " at token " + std::to_string(pos_ + 1));
  }
  return Take();
}

// Both ends must still be in the list, with first not after last. The spanning token is made while
// they exist; then all the slots are emptied and reading goes on after last.
std::unique_ptr<TDelphiSourceToken> TRoutineReader::Merge(std::size_t first, std::size_t last) {
  std::unique_ptr<TDelphiSourceToken> merged = TDelphiSourceToken::CreateSpanning(*tokens_[first], *tokens_[last]);
  for (std::size_t i = first; i <= last; ++i) tokens_[i].reset();
  pos_ = last + 1;
  return merged;
}

std::unique_ptr<TDelphiSourceToken> TRoutineReader::MergeUntil(std::initializer_list<std::string_view> stops) {
  if (AtEnd()) throw tw::Exception("routine reader: nothing to merge");
  std::size_t last = pos_;
  int depth = 0;
  for (std::size_t i = pos_; i < tokens_.size(); ++i) {
    const TDelphiSourceToken& token = *tokens_[i];
    // The first token is taken even if it is a stop word, so the result is never empty. The test
    // comes before the depth changes: in "(1 + 2))" with the stop ")", the first ")" is seen at
    // depth 1 and kept, the second at depth 0 and ends the run. With no stop word the run goes to
    // the end of the text.
    if (depth == 0 && i > pos_) {
      bool stop = false;
      for (std::string_view word : stops) stop = stop || token.ImageIs(word);
      if (stop) break;
    }
    if (token.ImageIs("(") || token.ImageIs("[")) ++depth;
    if (token.ImageIs(")") || token.ImageIs("]")) --depth;
    last = i;
  }
  return Merge(pos_, last);
}

std::unique_ptr<TTestEnclosedSection> TRoutineReader::ReadMembers() {
  std::vector<std::unique_ptr<TDelphiDefinition>> members;
  while (!AtEnd() && !At("end")) members.push_back(At("property") ? ReadProperty() : ReadRoutine());
  // Stays null when the text stops without an "end", as the short texts of single members may.
  std::unique_ptr<TDelphiSourceToken> close;
  if (!AtEnd()) close = Merge(pos_, tokens_.size() - 1);
  // The section takes its closing token when it is constructed, so the members are read first and
  // added afterwards.
  auto part = std::make_unique<TTestEnclosedSection>(nullptr, std::move(close));
  for (std::unique_ptr<TDelphiDefinition>& member : members) part->Add(std::move(member));
  return part;
}

std::unique_ptr<TDelphiDefinition> TRoutineReader::ReadRoutine() {
  std::unique_ptr<TDelphiSourceToken> classToken;
  if (At("class")) classToken = Take();
  std::unique_ptr<TDelphiSourceToken> kind = Take();
  auto name = std::make_unique<TDelphiSimpleName>(Take());
  std::unique_ptr<TDelphiSimpleName> className;
  std::unique_ptr<TDelphiSourceToken> dot;
  // Only the dot shows that the first name was a class: in "TShape.GetItem" the name read as
  // TShape moves to className and GetItem takes its place.
  if (At(".")) {
    className = std::move(name);
    dot = Take();
    name = std::make_unique<TDelphiSimpleName>(Take());
  }
  // Stays null when there is no bracket at all; "()" gives a list without declarations instead.
  std::unique_ptr<TDelphiParameterList> parameters;
  if (At("(")) parameters = ReadParameters("(", ")");
  std::unique_ptr<TDelphiSourceToken> colon;
  std::unique_ptr<TDelphiType> result;
  if (At(":")) {
    colon = Take();
    result = ReadType();
  }
  if (mode_ == TMode::Headings) {
    auto heading = std::make_unique<TDelphiRoutineHeading>(std::move(kind), nullptr, std::move(result), std::move(colon),
                                                           std::move(parameters), std::move(name));
    ReadDirectives(*heading);
    heading->SetClassToken(std::move(classToken));
    return heading;
  }
  std::unique_ptr<TDelphiRoutineBody> body;
  if (className) {
    body = std::make_unique<TDelphiRoutineBody>(std::move(kind), nullptr, std::move(result), std::move(colon),
                                                std::move(parameters), std::move(name), std::move(className),
                                                std::move(dot));
  } else {
    // Without a class name the body is built from a complete heading, and its body token is set
    // below, as in the other branch.
    auto heading = std::make_unique<TDelphiRoutineHeading>(std::move(kind), nullptr, std::move(result), std::move(colon),
                                                           std::move(parameters), std::move(name));
    body = std::make_unique<TDelphiRoutineBody>(std::move(heading), nullptr);
  }
  // The directives and the final ";" come before the body in the text, so they must be consumed
  // before ReadBodyText starts.
  ReadDirectives(*body);
  body->SetBodyToken(ReadBodyText());
  body->SetClassToken(std::move(classToken));
  return body;
}

void TRoutineReader::ReadDirectives(TDelphiRoutineHeading& heading) {
  for (;;) {
    // Whose ";" this is depends on the next word. In "; virtual; abstract;" the first two go into
    // the directive list with their words, and the third becomes the heading's own.
    std::unique_ptr<TDelphiSourceToken> semicolon = Expect(";");
    if (!AtAny(kDirectiveWords)) {
      heading.SetSemicolonToken(std::move(semicolon));
      return;
    }
    heading.AddDirectiveToken(std::move(semicolon));
    // Decided before Take moves past the word. The value is merged up to its ";", which the next
    // round expects.
    const bool takesValue = At("message") || At("dispid");
    heading.AddDirectiveToken(Take());
    if (takesValue) heading.AddDirectiveToken(MergeUntil({";"}));
  }
}

std::unique_ptr<TDelphiSourceToken> TRoutineReader::ReadBodyText() {
  const std::size_t first = pos_;
  if (At("forward") || At("external")) {
    while (!AtEnd() && !At(";")) ++pos_;
    // pos_ stands on the ";", which becomes part of the merged token.
    return Merge(first, pos_);
  }
  // Local declarations, then the block: "begin" (or "asm") through the "end" that closes it, and ";".
  std::size_t i = first;
  while (i < tokens_.size() && !tokens_[i]->ImageIs("begin") && !tokens_[i]->ImageIs("asm")) {
    // The scanner makes an asm block through its "end" one token.
    if (core::TDelphiUtilities().StartsWithText("asm", tokens_[i]->GetImage()) && tokens_[i]->GetImage().size() > 3) {
      if (i + 1 >= tokens_.size() || !tokens_[i + 1]->ImageIs(";")) throw tw::Exception("routine reader: no end of asm");
      return Merge(first, i + 1);
    }
    ++i;
  }
  // Counts the words that are closed by an "end". In "begin try A; end; end;" the depth goes 1, 2,
  // 1, 0, and the second "end" closes the block. "case" counts because it has an "end" without a
  // "begin"; "repeat" is left out because "until" closes it.
  int depth = 0;
  for (; i < tokens_.size(); ++i) {
    const TDelphiSourceToken& token = *tokens_[i];
    for (std::string_view opener : {"begin", "asm", "case", "try", "record"}) {
      if (token.ImageIs(opener)) ++depth;
    }
    if (token.ImageIs("end") && --depth == 0) break;
  }
  // Also catches a block that is never closed, since i is then the number of tokens.
  if (i + 1 >= tokens_.size() || !tokens_[i + 1]->ImageIs(";")) throw tw::Exception("routine reader: no end of block");
  return Merge(first, i + 1);
}

// The brackets are arguments because routines use "(" and ")" and array properties "[" and "]".
std::unique_ptr<TDelphiParameterList> TRoutineReader::ReadParameters(std::string_view open, std::string_view close) {
  std::unique_ptr<TDelphiSourceToken> openToken = Expect(open);
  std::unique_ptr<TDelphiParameterList> list;
  if (!At(close)) {
    list = std::make_unique<TDelphiParameterList>(ReadParameterDeclaration(close));
    while (At(";")) {
      // Taken in a statement of its own: C++ doesn't fix the order in which arguments are
      // evaluated, so two reads within one call could swap tokens. The comma and dot loops below
      // do the same.
      std::unique_ptr<TDelphiSourceToken> semicolon = Take();
      list->AddDeclaration(std::move(semicolon), ReadParameterDeclaration(close));
    }
  } else {
    list = std::make_unique<TDelphiParameterList>();
  }
  std::unique_ptr<TDelphiSourceToken> closeToken = Expect(close);
  list->SetBrackets(std::move(openToken), std::move(closeToken));
  return list;
}

std::unique_ptr<TDelphiParameterDeclaration> TRoutineReader::ReadParameterDeclaration(std::string_view close) {
  std::unique_ptr<TDelphiSourceToken> modifier;
  if (At("var") || At("const") || At("out")) modifier = Take();
  auto names = std::make_unique<TDelphiSimpleNameList>(std::make_unique<TDelphiSimpleName>(Take()));
  while (At(",")) {
    std::unique_ptr<TDelphiSourceToken> comma = Take();
    names->AddWithSeparator(std::move(comma), std::make_unique<TDelphiSimpleName>(Take()));
  }
  std::unique_ptr<TDelphiSourceToken> colon;
  std::unique_ptr<TDelphiType> type;
  std::unique_ptr<TDelphiSourceToken> equals;
  std::unique_ptr<TDelphiSourceToken> value;
  // An untyped parameter such as "var Buffer" has no colon, and both colon and type stay null.
  if (At(":")) {
    colon = Take();
    type = ReadType();
  }
  if (At("=")) {
    equals = Take();
    // The closing bracket is a stop as well, because the last parameter has no ";" after it.
    value = MergeUntil({";", close});
  }
  auto declaration = std::make_unique<TDelphiParameterDeclaration>(nullptr, std::move(names), std::move(colon),
                                                                   std::move(type), std::move(equals), std::move(value));
  declaration->SetModifierToken(std::move(modifier));
  return declaration;
}

std::unique_ptr<TDelphiType> TRoutineReader::ReadType() {
  // The second word is checked too, as only the open array form is read here. The element type is
  // read by recursion, so "array of array of Integer" gives two nested array types.
  if (At("array") && At("of", 1)) {
    std::unique_ptr<TDelphiSourceToken> keyword = Take();
    std::unique_ptr<TDelphiSourceToken> ofToken = Take();
    std::unique_ptr<TDelphiType> element;
    // "const" is a keyword and not a type name, so it is kept as an unknown type.
    if (At("const")) {
      element = std::make_unique<TDelphiUnknownType>(Take());
    } else {
      element = ReadType();
    }
    return std::make_unique<TDelphiArrayType>(std::move(keyword), std::move(element), std::move(ofToken));
  }
  // A name without dots is a qualified name with one part; "System.TObject" gets two, with the dot
  // kept between them.
  auto name = std::make_unique<TDelphiQualifiedName>(std::make_unique<TDelphiSimpleName>(Take()));
  while (At(".")) {
    std::unique_ptr<TDelphiSourceToken> dot = Take();
    name->AddWithSeparator(std::move(dot), std::make_unique<TDelphiSimpleName>(Take()));
  }
  return std::make_unique<TDelphiTypeId>(std::move(name));
}

std::unique_ptr<TDelphiDefinition> TRoutineReader::ReadProperty() {
  std::unique_ptr<TDelphiSourceToken> keyword = Expect("property");
  auto name = std::make_unique<TDelphiSimpleName>(Take());
  std::unique_ptr<TDelphiPropertyInterface> propertyInterface;
  // A property that only repeats an inherited one, such as "property Count;", has neither, and its
  // interface stays null. After an index list the colon is required.
  if (At("[") || At(":")) {
    std::unique_ptr<TDelphiParameterList> parameters;
    if (At("[")) parameters = ReadParameters("[", "]");
    std::unique_ptr<TDelphiSourceToken> colon = Expect(":");
    std::unique_ptr<TDelphiType> type = ReadType();
    propertyInterface =
        std::make_unique<TDelphiPropertyInterface>(std::move(parameters), std::move(type), std::move(colon));
  }
  auto property = std::make_unique<TDelphiProperty>(std::move(keyword), std::move(propertyInterface), std::move(name));
  if (!At(";")) {
    auto directives = std::make_unique<TDelphiDirectives>();
    while (!AtEnd() && !At(";")) {
      // Worked out before Take, while the specifier is still the current token.
      const bool takesValue = !AtAny({"nodefault", "readonly", "writeonly"});
      directives->AddToken(Take());
      if (takesValue && !AtEnd() && !At(";")) {
        // The argument runs to the next specifier word or the ";".
        const std::size_t first = pos_;
        std::size_t last = pos_;
        // Looks one token ahead, so the first argument token is taken whatever it is. "read
        // FPoint.X write FX" gives four directive tokens: read, FPoint.X, write and FX.
        while (last + 1 < tokens_.size() && !tokens_[last + 1]->ImageIs(";")) {
          bool specifier = false;
          for (std::string_view word : kSpecifierWords) specifier = specifier || tokens_[last + 1]->ImageIs(word);
          if (specifier) break;
          ++last;
        }
        directives->AddToken(Merge(first, last));
      }
    }
    property->SetDirectives(std::move(directives));
  }
  // Looks three tokens ahead to tell the "default;" mark from the end of the property. The mark
  // takes the first ";" and the word, and the second ";" is left for the line after.
  if (At(";") && At("default", 1) && At(";", 2)) {
    std::unique_ptr<TDelphiSourceToken> semicolon = Take();
    property->SetDefaultMark(std::move(semicolon), Take());
  }
  property->SetSemicolonToken(Expect(";"));
  return property;
}

// ---- TRoutineTest

TTestEnclosedSection& TRoutineTest::ParseMembers(std::string_view text, TRoutineReader::TMode mode) {
  file.LoadFromText(text);
  TRoutineReader reader(file, mode);
  std::unique_ptr<TTestEnclosedSection> part = reader.ReadMembers();
  // Moving the pointer doesn't move the section, so the reference stays good once parsed owns it.
  TTestEnclosedSection& result = *part;
  parsed = std::move(part);
  return result;
}

TDelphiDefinition& TRoutineTest::Member(int32_t n) const {
  auto* part = dynamic_cast<TDelphiDeclSection*>(parsed.get());
  // Members are numbered from 1.
  return *part->GetItem(n);
}

// A cast to a reference throws std::bad_cast when the member is of another class. Bodies pass this
// cast as well, since they are headings.
TDelphiRoutineHeading& TRoutineTest::Heading(int32_t n) const { return dynamic_cast<TDelphiRoutineHeading&>(Member(n)); }

// Needs a text read in Bodies mode, because in Headings mode routines become plain headings.
TDelphiRoutineBody& TRoutineTest::Body(int32_t n) const { return dynamic_cast<TDelphiRoutineBody&>(Member(n)); }

TDelphiProperty& TRoutineTest::Property(int32_t n) const { return dynamic_cast<TDelphiProperty&>(Member(n)); }

TDelphiRoutineHeading& TRoutineTest::ParseHeading(std::string_view text) {
  ParseMembers(text, TRoutineReader::TMode::Headings);
  return Heading(1);
}

TDelphiRoutineBody& TRoutineTest::ParseBody(std::string_view text) {
  ParseMembers(text, TRoutineReader::TMode::Bodies);
  return Body(1);
}

TDelphiProperty& TRoutineTest::ParseProperty(std::string_view text) {
  // The mode makes no difference to a property, as only ReadRoutine looks at it.
  ParseMembers(text, TRoutineReader::TMode::Headings);
  return Property(1);
}

}  // namespace tw::test
