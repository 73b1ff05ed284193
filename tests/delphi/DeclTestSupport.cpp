/*
 * Reads Delphi declaration text into a syntax tree for tests with a small recursive-descent
 * reader, and gives tests a fixture to reach into that tree. The reader first collects all tokens
 * of a file and then moves forward through them: looking ahead leaves them in place, while taking
 * or merging empties their slots and advances pos_. Slots before pos_ are therefore null and must
 * not be read again. The fixture loads a text, runs a reader over it and keeps the resulting tree
 * in parsed, which the accessors search and the next parse replaces. What the grammar does not
 * expect ends in an exception.
 */
#include "tests/delphi/DeclTestSupport.h"

#include "delphi/CompoundTypes.h"
#include "delphi/Field.h"
#include "delphi/ProcedureType.h"
#include "parser/DelphiTokenStream.h"
#include "platform/sysutils/Exception.h"

namespace tw::test {

using namespace tw::delphi;

// ---- TTestEnclosedSection

TTestEnclosedSection::TTestEnclosedSection(std::unique_ptr<TDelphiSourceToken> open, std::unique_ptr<TDelphiSourceToken> close)
    : TDelphiDeclSection(std::move(open), nullptr), Close_(std::move(close)) {}

// The closing token goes last so that it follows the items in the tree's order. The list holds
// plain pointers, and Close_ remains the owner.
TDelphiChildren TTestEnclosedSection::Children() const {
  return AppendChildren(TDelphiDeclSection::Children(), {Close_.get()});
}

// ---- TDeclReader

TDeclReader::TDeclReader(TDelphiSourceFile& file) {
  parser::TDelphiTokenStream stream(file);
  while (std::unique_ptr<TDelphiSourceToken> token = stream.NextToken()) tokens_.push_back(std::move(token));
  // Input left after the last token has no token of its own to belong to, so it is attached to the
  // last one and is not lost when the tree is written back.
  if (!tokens_.empty()) tokens_.back()->SetTrailing(stream.RestOfInput());
}

// The bounds are tested first, so looking past the end gives false and callers need no check of
// their own. ahead counts from the current token: At("=", 1) looks at the one after it.
bool TDeclReader::At(std::string_view word, std::size_t ahead) const {
  return pos_ + ahead < tokens_.size() && tokens_[pos_ + ahead]->ImageIs(word);
}

// Asked between two items of a section. The "type" in "T = type Integer;" does not end a section,
// because ReadType has consumed it by then.
bool TDeclReader::AtSectionKeyword() const {
  for (std::string_view keyword : {"const", "var", "type", "resourcestring", "threadvar", "private", "public"}) {
    if (At(keyword)) return true;
  }
  return false;
}

// Moves the token out and leaves a null slot behind pos_. Argument evaluation order is unspecified
// in C++, so callers put each Take in a statement of its own when several tokens must come in
// order.
std::unique_ptr<TDelphiSourceToken> TDeclReader::Take() {
  if (AtEnd()) throw tw::Exception("test reader: unexpected end of text");
  return std::move(tokens_[pos_++]);
}

// Throws before anything is moved, so the reader stays where it was. The message counts tokens
// from 1.
std::unique_ptr<TDelphiSourceToken> TDeclReader::Expect(std::string_view word) {
  if (!At(word)) {
    throw tw::Exception("test reader: expected " + std::string(word) + " at token " + std::to_string(pos_ + 1));
  }
  return Take();
}

// Joins the tokens from pos_ up to the first stop word outside brackets into one. With ";" as the
// stop, "(A: 1; B: 2);" gives "(A: 1; B: 2)", because the inner semicolon is at depth 1. The stop
// word itself is left for the caller.
std::unique_ptr<TDelphiSourceToken> TDeclReader::MergeUntil(std::initializer_list<std::string_view> stops) {
  std::size_t last = pos_;
  int depth = 0;
  for (std::size_t i = pos_; i < tokens_.size(); ++i) {
    const TDelphiSourceToken& token = *tokens_[i];
    // Stops are tested before the depth changes, so a ")" or "]" that closes an outer construct is
    // seen at depth 0 and can end the merge.
    if (depth == 0) {
      bool stop = false;
      for (std::string_view word : stops) stop = stop || token.ImageIs(word);
      if (stop) break;
    }
    if (token.ImageIs("(") || token.ImageIs("[")) ++depth;
    if (token.ImageIs(")") || token.ImageIs("]")) --depth;
    last = i;
  }
  if (AtEnd()) throw tw::Exception("test reader: nothing to merge");
  // The spanning token is made from both end tokens, so it has to be created before the slots are
  // emptied.
  std::unique_ptr<TDelphiSourceToken> merged = TDelphiSourceToken::CreateSpanning(*tokens_[pos_], *tokens_[last]);
  for (std::size_t i = pos_; i <= last; ++i) tokens_[i].reset();
  pos_ = last + 1;
  return merged;
}

// Looks for ".." outside brackets without consuming anything. The stop words confine the search to
// the current type: in "array[Byte, 0..3]" the comma ends it for Byte, so the range after it is
// not mistaken for part of Byte.
bool TDeclReader::SubrangeAhead() const {
  int depth = 0;
  for (std::size_t i = pos_; i < tokens_.size(); ++i) {
    const TDelphiSourceToken& token = *tokens_[i];
    if (depth == 0 && token.ImageIs("..")) return true;
    if (depth == 0) {
      for (std::string_view word : {";", ",", "]", "=", ")", "of"}) {
        if (token.ImageIs(word)) return false;
      }
    }
    if (token.ImageIs("(") || token.ImageIs("[")) ++depth;
    if (token.ImageIs(")") || token.ImageIs("]")) --depth;
  }
  return false;
}

std::unique_ptr<TTestEnclosedSection> TDeclReader::ReadDeclarationPart() {
  std::vector<std::unique_ptr<TDelphiDeclSection>> sections;
  while (!AtEnd() && !At("end")) sections.push_back(ReadSection());
  std::unique_ptr<TDelphiSourceToken> close;
  // Everything from "end" to the last token becomes one closing token. The last slot is still
  // filled here, because AtEnd is false. Without an "end" the closing token stays null.
  if (!AtEnd()) close = TDelphiSourceToken::CreateSpanning(*tokens_[pos_], *tokens_.back());
  // The section takes its closing token when it is built, so the inner sections are collected
  // first and added afterwards in source order.
  auto part = std::make_unique<TTestEnclosedSection>(nullptr, std::move(close));
  for (std::unique_ptr<TDelphiDeclSection>& section : sections) part->Add(std::move(section));
  return part;
}

std::unique_ptr<TDelphiDeclSection> TDeclReader::ReadSection() {
  std::unique_ptr<TDelphiDeclSection> section;
  // The keyword decides how every item of the section is read, so the choice is made once and used
  // for the first item and for the loop.
  std::function<std::unique_ptr<TDelphiDefinition>()> readItem;
  if (At("const") || At("resourcestring")) {
    readItem = [this] { return ReadConstant(); };
  } else if (At("type")) {
    readItem = [this] { return ReadTypeDecl(); };
  } else {
    readItem = [this] { return ReadVariable(); };
  }
  // The flags are read before Take, because At looks at the first item's name as soon as the
  // keyword is gone.
  const bool isConst = At("const");
  const bool isVar = At("var");
  const bool isType = At("type");
  const bool isVisibility = At("private") || At("public");
  std::unique_ptr<TDelphiSourceToken> keyword = Take();
  // A section is built with its first item, so a keyword with nothing after it throws in Take.
  std::unique_ptr<TDelphiDefinition> first = readItem();
  if (isConst) {
    section = std::make_unique<TDelphiConstSection>(std::move(keyword), std::move(first));
  } else if (isVar) {
    section = std::make_unique<TDelphiVarSection>(std::move(keyword), std::move(first));
  } else if (isType) {
    section = std::make_unique<TDelphiTypeSection>(std::move(keyword), std::move(first));
  } else if (isVisibility) {
    section = std::make_unique<TTestVisibilitySection>(std::move(keyword), std::move(first));
  } else {
    // "resourcestring" and "threadvar" have no class of their own here and become plain sections.
    section = std::make_unique<TDelphiDeclSection>(std::move(keyword), std::move(first));
  }
  while (!AtEnd() && !AtSectionKeyword() && !At("end")) section->Add(readItem());
  return section;
}

std::unique_ptr<TDelphiDefinition> TDeclReader::ReadConstant() {
  // The token after the name tells the two forms apart. "C = 1;" is read here, while "C: Integer =
  // 1;" is read like a variable, whose type reader also accepts a value.
  if (!At("=", 1)) return ReadVariable();
  auto names = std::make_unique<TDelphiSimpleNameList>(std::make_unique<TDelphiSimpleName>(Take()));
  std::unique_ptr<TDelphiSourceToken> equals = Take();
  std::unique_ptr<TDelphiSourceToken> value = MergeUntil({";"});
  return std::make_unique<TDelphiField>(std::move(names), nullptr, nullptr, std::move(equals), std::move(value),
                                        Expect(";"));
}

std::unique_ptr<TDelphiDefinition> TDeclReader::ReadVariable() {
  std::unique_ptr<TDelphiSimpleNameList> names = ReadNames();
  std::unique_ptr<TDelphiSourceToken> colon = Expect(":");
  bool absolute = false;
  // Searches ahead to the semicolon, because ReadTypeWithTail expects "=" or ";" right after the
  // type and would throw at "absolute". Such a field is put together from its parts below.
  for (std::size_t i = pos_; i < tokens_.size() && !tokens_[i]->ImageIs(";"); ++i) absolute = absolute || tokens_[i]->ImageIs("absolute");
  if (absolute) {
    std::unique_ptr<TDelphiType> type = ReadType();
    std::unique_ptr<TDelphiSourceToken> keyword = Expect("absolute");
    std::unique_ptr<TDelphiSourceToken> target = MergeUntil({";"});
    auto field = std::make_unique<TDelphiField>(std::move(names), std::move(colon), std::move(type), nullptr, nullptr,
                                                Expect(";"));
    field->SetExtraTokens(std::move(keyword), std::move(target));
    return field;
  }
  return std::make_unique<TDelphiField>(std::move(names), std::move(colon), ReadTypeWithTail());
}

std::unique_ptr<TDelphiDefinition> TDeclReader::ReadTypeDecl() {
  auto name = std::make_unique<TDelphiSimpleName>(Take());
  std::unique_ptr<TDelphiSourceToken> equals = Expect("=");
  // The tail serves as a carrier: its type and semicolon move into the declaration, and the
  // emptied tail is dropped.
  std::unique_ptr<TDelphiTypeInfo> tail = ReadTypeWithTail();
  return std::make_unique<TDelphiTypeDecl>(std::move(name), std::move(equals), tail->TakeType(), tail->TakeSemicolon());
}

std::unique_ptr<TDelphiSimpleNameList> TDeclReader::ReadNames() {
  auto names = std::make_unique<TDelphiSimpleNameList>(std::make_unique<TDelphiSimpleName>(Take()));
  while (At(",")) {
    // The comma is taken in its own statement. Inside the call below, the name's Take could be
    // evaluated first and the two tokens would be swapped.
    std::unique_ptr<TDelphiSourceToken> comma = Take();
    names->AddWithSeparator(std::move(comma), std::make_unique<TDelphiSimpleName>(Take()));
  }
  return names;
}

std::unique_ptr<TDelphiQualifiedName> TDeclReader::ReadQualifiedName() {
  auto name = std::make_unique<TDelphiQualifiedName>(std::make_unique<TDelphiSimpleName>(Take()));
  while (At(".")) {
    std::unique_ptr<TDelphiSourceToken> dot = Take();
    name->AddWithSeparator(std::move(dot), std::make_unique<TDelphiSimpleName>(Take()));
  }
  return name;
}

// Reads a type, an optional "= value" and the semicolon. Prefixes such as "array" call it again
// for the element type, wrap the type that comes back and return the same tail. In "array[0..1] of
// Integer = (1, 2);" the inner call reads the value and the semicolon, and both end up with the
// whole array.
std::unique_ptr<TDelphiTypeInfo> TDeclReader::ReadTypeWithTail() {
  if (At("packed")) {
    std::unique_ptr<TDelphiSourceToken> packedToken = Take();
    std::unique_ptr<TDelphiTypeInfo> tail = ReadTypeWithTail();
    if (auto* compound = dynamic_cast<TDelphiCompoundType*>(tail->GetType())) compound->SetPacked(std::move(packedToken));
    return tail;
  }
  // A look at the next token separates the plain "file;" from "file of", which needs an element
  // type.
  if (At("file") && At(";", 1)) {
    auto type = std::make_unique<TDelphiFileType>(Take());
    return std::make_unique<TDelphiTypeInfo>(std::move(type), Take());
  }
  if (At("file") && At("of", 1)) {
    std::unique_ptr<TDelphiSourceToken> keyword = Take();
    std::unique_ptr<TDelphiSourceToken> ofToken = Take();
    std::unique_ptr<TDelphiTypeInfo> tail = ReadTypeWithTail();
    // TakeType empties the tail before SetType fills it again, so the old type moves into the new
    // one and is not freed.
    tail->SetType(std::make_unique<TDelphiFileType>(std::move(keyword), tail->TakeType(), std::move(ofToken)));
    return tail;
  }
  if (At("array")) {
    std::unique_ptr<TDelphiSourceToken> keyword = Take();
    std::unique_ptr<TDelphiArrayType> head;
    if (At("[")) {
      std::unique_ptr<TDelphiSourceToken> open = Take();
      // Index types are read with ReadType, since no value or semicolon can follow inside the
      // brackets.
      auto index = std::make_unique<TDelphiTypeList>(ReadType());
      while (At(",")) {
        std::unique_ptr<TDelphiSourceToken> comma = Take();
        index->AddWithSeparator(std::move(comma), ReadType());
      }
      std::unique_ptr<TDelphiSourceToken> close = Expect("]");
      head = std::make_unique<TDelphiArrayType>(std::move(keyword), std::move(open), std::move(index), std::move(close),
                                                Expect("of"));
    } else {
      std::unique_ptr<TDelphiSourceToken> ofToken = Expect("of");
      // In "array of const" the word after "of" is a keyword and not a type name, so it is kept as
      // a type of unknown kind and there is nothing to read recursively.
      if (At("const")) {
        auto element = std::make_unique<TDelphiUnknownType>(Take());
        auto type = std::make_unique<TDelphiArrayType>(std::move(keyword), std::move(element), std::move(ofToken));
        return std::make_unique<TDelphiTypeInfo>(std::move(type), Expect(";"));
      }
      // The element type is still unread and stays null until SetOfType below.
      head = std::make_unique<TDelphiArrayType>(std::move(keyword), nullptr, std::move(ofToken));
    }
    std::unique_ptr<TDelphiTypeInfo> tail = ReadTypeWithTail();
    head->SetOfType(tail->TakeType());
    tail->SetType(std::move(head));
    return tail;
  }
  std::unique_ptr<TDelphiType> type = ReadType();
  if (At("=")) {
    std::unique_ptr<TDelphiSourceToken> equals = Take();
    // The merge stops at a semicolon outside brackets, so one inside a record value such as "(X:
    // 1; Y: 2)" stays in the value.
    std::unique_ptr<TDelphiSourceToken> value = MergeUntil({";"});
    return std::make_unique<TDelphiTypeInfo>(std::move(type), Expect(";"), std::move(value), std::move(equals));
  }
  return std::make_unique<TDelphiTypeInfo>(std::move(type), Expect(";"));
}

// Reads one type and leaves whatever follows it, semicolon included, to the caller. Keywords are
// tested first, then subranges, and what is left is taken as a type name, because a subrange may
// start with a name too, as in "Low..High".
std::unique_ptr<TDelphiType> TDeclReader::ReadType() {
  if (At("^")) {
    std::unique_ptr<TDelphiSourceToken> caret = Take();
    return std::make_unique<TDelphiPointerType>(std::move(caret), std::make_unique<TDelphiTypeId>(ReadQualifiedName()));
  }
  if (At("type")) {
    std::unique_ptr<TDelphiSourceToken> keyword = Take();
    return std::make_unique<TDelphiDistinctType>(std::move(keyword),
                                                 std::make_unique<TDelphiTypeId>(ReadQualifiedName()));
  }
  if (At("set")) {
    std::unique_ptr<TDelphiSourceToken> keyword = Take();
    std::unique_ptr<TDelphiSourceToken> ofToken = Expect("of");
    std::unique_ptr<TDelphiType> element = ReadType();
    return std::make_unique<TDelphiSetType>(std::move(keyword), std::move(element), std::move(ofToken));
  }
  if (At("class") && At("of", 1)) {
    std::unique_ptr<TDelphiSourceToken> keyword = Take();
    std::unique_ptr<TDelphiSourceToken> ofToken = Take();
    return std::make_unique<TDelphiClassRefType>(std::move(keyword),
                                                 std::make_unique<TDelphiTypeId>(ReadQualifiedName()), std::move(ofToken));
  }
  if (At("file") && At("of", 1)) {
    std::unique_ptr<TDelphiSourceToken> keyword = Take();
    std::unique_ptr<TDelphiSourceToken> ofToken = Take();
    std::unique_ptr<TDelphiType> element = ReadType();
    return std::make_unique<TDelphiFileType>(std::move(keyword), std::move(element), std::move(ofToken));
  }
  if (At("file")) return std::make_unique<TDelphiFileType>(Take());
  if (At("procedure") || At("function")) return ReadProcedureType();
  if (SubrangeAhead()) {
    std::unique_ptr<TDelphiSourceToken> low = MergeUntil({".."});
    std::unique_ptr<TDelphiSourceToken> dotDot = Take();
    // The stop words are those of SubrangeAhead, so the upper bound ends where the look-ahead
    // would have stopped.
    std::unique_ptr<TDelphiSourceToken> high = MergeUntil({";", ",", "]", "=", ")", "of"});
    return std::make_unique<TDelphiSubrangeType>(std::move(low), std::move(high), std::move(dotDot));
  }
  auto typeId = std::make_unique<TDelphiTypeId>(ReadQualifiedName());
  if (At("[")) {
    // Takes the brackets and their content as one token: for "string[20]" close is pos_ + 2, and
    // three tokens become one. The search ends at the first "]".
    std::size_t close = pos_;
    while (close < tokens_.size() && !tokens_[close]->ImageIs("]")) ++close;
    if (close == tokens_.size()) throw tw::Exception("test reader: missing ]");
    std::unique_ptr<TDelphiSourceToken> index = TDelphiSourceToken::CreateSpanning(*tokens_[pos_], *tokens_[close]);
    for (std::size_t i = pos_; i <= close; ++i) tokens_[i].reset();
    pos_ = close + 1;
    return std::make_unique<TDelphiIndexedType>(std::move(typeId), std::move(index));
  }
  return typeId;
}

std::unique_ptr<TDelphiType> TDeclReader::ReadProcedureType() {
  std::unique_ptr<TDelphiSourceToken> kind = Take();
  std::unique_ptr<TDelphiSourceToken> colon;
  std::unique_ptr<TDelphiType> result;
  if (At(":")) {
    colon = Take();
    result = ReadType();
  }
  auto heading = std::make_unique<TDelphiRoutineHeading>(std::move(kind), nullptr, std::move(result), std::move(colon),
                                                         nullptr, nullptr);
  // The heading moves into the type below, which keeps it alive. This pointer is needed to add the
  // directives afterwards.
  TDelphiRoutineHeading* headingRef = heading.get();
  auto type = std::make_unique<TDelphiProcedureType>(std::move(heading));
  if (At("of") && At("object", 1)) {
    // "of object" is stored as one token, so both words are spanned before their slots are
    // emptied.
    type->SetOfObjectToken(TDelphiSourceToken::CreateSpanning(*tokens_[pos_], *tokens_[pos_ + 1]));
    tokens_[pos_].reset();
    tokens_[pos_ + 1].reset();
    pos_ += 2;
  }
  // A semicolon can introduce a directive or end the declaration, so the word after it decides. In
  // "procedure; stdcall;" the first semicolon goes with "stdcall", and the second is left for the
  // caller that expects it.
  for (;;) {
    bool directive = false;
    for (std::string_view word : {"stdcall", "cdecl", "pascal", "register", "safecall"}) directive = directive || At(word, 1);
    if (!At(";") || !directive) break;
    headingRef->GetDirectives().AddToken(Take());
    headingRef->GetDirectives().AddToken(Take());
  }
  return type;
}

std::unique_ptr<TTestEnclosedSection> TDeclReader::ReadParameterList() {
  std::unique_ptr<TDelphiSourceToken> open = Expect("(");
  std::vector<std::unique_ptr<TDelphiValueBinding>> groups;
  while (!AtEnd() && !At(")")) {
    std::unique_ptr<TDelphiSourceToken> modifier;
    // The modifier is optional, and so are the type and the default value. Parts that are absent
    // stay null in the group.
    if (At("var") || At("const") || At("out")) modifier = Take();
    std::unique_ptr<TDelphiSimpleNameList> names = ReadNames();
    std::unique_ptr<TDelphiSourceToken> colon;
    std::unique_ptr<TDelphiType> type;
    std::unique_ptr<TDelphiSourceToken> equals;
    std::unique_ptr<TDelphiSourceToken> value;
    if (At(":")) {
      colon = Take();
      type = ReadType();
    }
    if (At("=")) {
      equals = Take();
      // ")" is a stop too, because the last group has no semicolon after its value.
      value = MergeUntil({";", ")"});
    }
    groups.push_back(std::make_unique<TDelphiValueBinding>(std::move(modifier), std::move(names), std::move(colon),
                                                           std::move(type), std::move(equals), std::move(value)));
    // The semicolon belongs to the group before it, so the last group normally has none.
    if (At(";")) groups.back()->SetTerminator(Take());
  }
  // The closing parenthesis is needed to build the list, so the groups wait in a vector until it
  // has been read.
  auto list = std::make_unique<TTestEnclosedSection>(std::move(open), Expect(")"));
  for (std::unique_ptr<TDelphiValueBinding>& group : groups) list->Add(std::move(group));
  return list;
}

std::unique_ptr<TDelphiType> TDeclReader::ReadTypeText() { return ReadType(); }

// ---- TDeclTest

void TDeclTest::SetUp() {
  TScannedTextTest::SetUp();
  file.SetCurrent();
}

void TDeclTest::TearDown() {
  // The tree is freed first, while the file is still the current one. The check below allows for a
  // test that has already restored the previous file.
  parsed.reset();
  if (file.IsCurrent()) file.RestoreCurrent();
  TScannedTextTest::TearDown();
}

TDelphiDeclSection& TDeclTest::Parse(std::string_view text) {
  file.LoadFromText(text);
  TDeclReader reader(file);
  std::unique_ptr<TDelphiDeclSection> part = reader.ReadDeclarationPart();
  // Moving the pointer does not move the section, so the reference stays valid until the next
  // parse or TearDown replaces the tree. The tree outlives the local reader because its tokens
  // were moved out or newly created.
  TDelphiDeclSection& result = *part;
  parsed = std::move(part);
  return result;
}

TTestEnclosedSection& TDeclTest::ParseParameters(std::string_view text) {
  file.LoadFromText(text);
  TDeclReader reader(file);
  std::unique_ptr<TTestEnclosedSection> list = reader.ReadParameterList();
  TTestEnclosedSection& result = *list;
  parsed = std::move(list);
  return result;
}

// Gives an empty text when nothing has been parsed.
std::string TDeclTest::Written() const { return parsed ? parsed->GetSourceText() : std::string(); }

// A text must have been parsed, and entry n must be a section, since the result of the cast is
// used directly.
TDelphiDeclSection& TDeclTest::Section(int32_t n) const {
  auto* part = dynamic_cast<TDelphiDeclSection*>(parsed.get());
  return *dynamic_cast<TDelphiDeclSection*>(part->GetItem(n));
}

// Finds the section first and then its entry n, which has to be a value binding. In a type section
// the entries are type declarations, so this accessor is not meant for those.
TDelphiValueBinding& TDeclTest::Binding(int32_t section, int32_t n) const {
  return *dynamic_cast<TDelphiValueBinding*>(Section(section).GetItem(n));
}

TDelphiValueName& TDeclTest::Name(int32_t section, int32_t n, int32_t name) const {
  return *Binding(section, n).NameAt(name);
}


}  // namespace tw::test
