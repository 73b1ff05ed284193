/*
 * A small recursive descent reader that builds trees of Delphi type declarations for tests without
 * the parser driver. TClassTest::Parse loads the text into the file, the TTypeReader constructor
 * reads all its tokens, and the Read methods then go through them from left to right. They share
 * one position: At and AtAny look ahead without moving it, while Take, Expect and the merging
 * methods move it on and pass the tokens to the nodes being built. Text that does not fit raises
 * tw::Exception. The finished section belongs to the fixture.
 */
#include "tests/delphi/ClassTestSupport.h"

#include "delphi/CompoundTypes.h"
#include "delphi/Field.h"
#include "delphi/ParameterDeclaration.h"
#include "delphi/Property.h"
#include "delphi/PropertyInterface.h"
#include "delphi/RecordTypeVariant.h"
#include "delphi/RoutineHeading.h"
#include "parser/DelphiTokenStream.h"
#include "platform/sysutils/Exception.h"

namespace tw::test {

using namespace tw::delphi;

namespace {

// Any of these words ends the current section of a class body and starts the next.
constexpr std::string_view kVisibilities[] = {"private", "protected", "public", "published",
                                                                   "automated"};
// Words that still belong to a routine when they follow its ";". A directive not listed here would
// be read as the name of a field.
constexpr std::string_view kDirectives[] = {
    "virtual", "dynamic", "override", "abstract", "reintroduce", "overload", "stdcall", "cdecl",
    "safecall", "register", "pascal", "message", "dispid", "static", "inline"};
// These words end the value of the property specifier before them.
constexpr std::string_view kSpecifiers[] = {"read", "write", "index", "default", "nodefault",
                                                                 "stored", "implements", "dispid", "readonly",
                                                                 "writeonly"};

}  // namespace

// ---- TTypeReader

TTypeReader::TTypeReader(TDelphiSourceFile& file) {
  // All tokens are read ahead, which lets At look any distance forward.
  parser::TDelphiTokenStream stream(file);
  while (std::unique_ptr<TDelphiSourceToken> token = stream.NextToken()) tokens_.push_back(std::move(token));
  // What follows the last token, such as a comment or a line break, belongs to no token of its
  // own. It is hung on the last one, so that it is part of the text written back. An empty text
  // has no token to carry it.
  if (!tokens_.empty()) tokens_.back()->SetTrailing(stream.RestOfInput());
}

// False past the end, so callers may look ahead without checking first. Taken tokens leave null
// pointers behind, which is no trouble since this looks only from the current position on.
bool TTypeReader::At(std::string_view word, std::size_t ahead) const {
  return pos_ + ahead < tokens_.size() && tokens_[pos_ + ahead]->ImageIs(word);
}

bool TTypeReader::AtAny(std::initializer_list<std::string_view> words) const {
  return AtAny(std::span<const std::string_view>(words.begin(), words.size()));
}

bool TTypeReader::AtAny(std::span<const std::string_view> words) const {
  for (std::string_view word : words) {
    if (At(word)) return true;
  }
  return false;
}

// Ownership goes to the caller and the slot stays behind empty, so positions and the token numbers
// in messages do not shift.
std::unique_ptr<TDelphiSourceToken> TTypeReader::Take() {
  if (AtEnd()) throw tw::Exception("test reader: unexpected end of text");
  return std::move(tokens_[pos_++]);
}

std::unique_ptr<TDelphiSourceToken> TTypeReader::Expect(std::string_view word) {
  if (!At(word)) {
    // The number in the message counts from 1. The token found is quoted only when there is one,
    // as there is nothing to read at the end of the text.
    throw tw::Exception("test reader: expected " + std::string(word) + " at token " + std::to_string(pos_ + 1) +
                        (AtEnd() ? std::string() : " (" + tokens_[pos_]->GetImage() + ")"));
  }
  return Take();
}

// Makes one token out of the tokens first to last, both included, and moves the position past
// them. None of them may have been taken before. The old tokens are freed only after the new one
// is made, since it is built from them.
std::unique_ptr<TDelphiSourceToken> TTypeReader::Merge(std::size_t first, std::size_t last) {
  std::unique_ptr<TDelphiSourceToken> merged = TDelphiSourceToken::CreateSpanning(*tokens_[first], *tokens_[last]);
  for (std::size_t i = first; i <= last; ++i) tokens_[i].reset();
  pos_ = last + 1;
  return merged;
}

// Makes one token of an expression that the tests need not take apart. A stop word counts only
// outside brackets: for the default value in "= Max(1);" with the stops ";" and ")", the "("
// raises depth to 1, the ")" is then no stop and lowers it to 0, and ";" ends the token as
// "Max(1)". The stop itself stays for the caller.
std::unique_ptr<TDelphiSourceToken> TTypeReader::MergeUntil(std::initializer_list<std::string_view> stops) {
  // Starting at the current token means that at least one token is merged, so callers use this
  // where a value is due.
  std::size_t last = pos_;
  int depth = 0;
  for (std::size_t i = pos_; i < tokens_.size(); ++i) {
    const TDelphiSourceToken& token = *tokens_[i];
    // The test for a stop comes before depth changes, so a closing bracket that is itself a stop
    // ends the token at depth 0.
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
  return Merge(pos_, last);
}

std::unique_ptr<TDelphiTypeSection> TTypeReader::ReadTypeSection() {
  // Tokens are taken into named variables one statement at a time here and in the methods below,
  // because C++ does not fix the order in which arguments are evaluated. Two Take calls in one
  // argument list could come out swapped.
  std::unique_ptr<TDelphiSourceToken> keyword = Expect("type");
  auto section = std::make_unique<TDelphiTypeSection>(std::move(keyword), ReadTypeDecl());
  while (!AtEnd()) section->Add(ReadTypeDecl());
  return section;
}

// A class becomes a TDelphiClassDecl, which gets no ";" because the class type holds it; other
// types become a TDelphiTypeDecl with the ";" handed over separately.
std::unique_ptr<TDelphiDefinition> TTypeReader::ReadTypeDecl() {
  auto name = std::make_unique<TDelphiSimpleName>(Take());
  std::unique_ptr<TDelphiSourceToken> equals = Expect("=");
  std::unique_ptr<TDelphiTypeInfo> tail = ReadTypeWithTail();
  if (dynamic_cast<TDelphiClassType*>(tail->GetType()) != nullptr) {
    std::unique_ptr<TDelphiType> type = tail->TakeType();
    // The dynamic_cast above has proved the type, so the static cast only changes the kind of
    // pointer while ownership moves on.
    return std::make_unique<TDelphiClassDecl>(
        std::move(name), std::move(equals),
        std::unique_ptr<TDelphiClassType>(static_cast<TDelphiClassType*>(type.release())));
  }
  return std::make_unique<TDelphiTypeDecl>(std::move(name), std::move(equals), tail->TakeType(), tail->TakeSemicolon());
}

std::unique_ptr<TDelphiTypeInfo> TTypeReader::ReadTypeWithTail() {
  if (At("packed")) {
    std::unique_ptr<TDelphiSourceToken> packedToken = Take();
    // The type after "packed" is read first, since the token can be stored only once there is a
    // compound type to hold it.
    std::unique_ptr<TDelphiTypeInfo> tail = ReadTypeWithTail();
    if (auto* compound = dynamic_cast<TDelphiCompoundType*>(tail->GetType())) compound->SetPacked(std::move(packedToken));
    return tail;
  }
  // "class of" starts a class reference and not a class, so the second word is looked at and that
  // case is left to ReadType.
  if (AtAny({"class", "interface", "dispinterface", "object"}) && !At("of", 1)) {
    // A class type owns its ";".
    return std::make_unique<TDelphiTypeInfo>(ReadClassType());
  }
  std::unique_ptr<TDelphiType> type = ReadType();
  return std::make_unique<TDelphiTypeInfo>(std::move(type), Expect(";"));
}

// The first word picks the kind of type, and what matches none is read as a type name. Elements of
// sets and arrays come back through here, so types can nest. A ";" after the type is left to the
// caller.
std::unique_ptr<TDelphiType> TTypeReader::ReadType() {
  if (At("record")) return ReadRecord();
  if (At("(")) return ReadEnum();
  if (At("^")) {
    std::unique_ptr<TDelphiSourceToken> caret = Take();
    return std::make_unique<TDelphiPointerType>(std::move(caret), std::make_unique<TDelphiTypeId>(ReadQualifiedName()));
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
  if (At("array")) {
    std::unique_ptr<TDelphiSourceToken> keyword = Take();
    // The bounds are required, so "array of" without brackets raises here. A list such as "0..3,
    // 1..2" stays one token.
    std::unique_ptr<TDelphiSourceToken> open = Expect("[");
    std::unique_ptr<TDelphiSourceToken> index = MergeUntil({"]"});
    std::unique_ptr<TDelphiSourceToken> close = Expect("]");
    std::unique_ptr<TDelphiSourceToken> ofToken = Expect("of");
    return std::make_unique<TDelphiArrayType>(std::move(keyword), std::move(open), std::move(index), std::move(close),
                                              std::move(ofToken), ReadType());
  }
  auto typeId = std::make_unique<TDelphiTypeId>(ReadQualifiedName());
  if (At("[")) {
    // For "string[20];" the name is already read and "[20]" becomes one token, brackets included.
    // The stops are what can follow a type: a ";", the end of a variant case or the end of a
    // record.
    std::unique_ptr<TDelphiSourceToken> index = MergeUntil({";", ")", "end"});
    return std::make_unique<TDelphiIndexedType>(std::move(typeId), std::move(index));
  }
  return typeId;
}

std::unique_ptr<TDelphiQualifiedName> TTypeReader::ReadQualifiedName() {
  auto name = std::make_unique<TDelphiQualifiedName>(std::make_unique<TDelphiSimpleName>(Take()));
  // Each dot is stored with the name after it, so the text can be put together again unchanged.
  while (At(".")) {
    std::unique_ptr<TDelphiSourceToken> dot = Take();
    name->AddWithSeparator(std::move(dot), std::make_unique<TDelphiSimpleName>(Take()));
  }
  return name;
}

std::unique_ptr<TDelphiSimpleNameList> TTypeReader::ReadNames() {
  auto names = std::make_unique<TDelphiSimpleNameList>(std::make_unique<TDelphiSimpleName>(Take()));
  while (At(",")) {
    std::unique_ptr<TDelphiSourceToken> comma = Take();
    names->AddWithSeparator(std::move(comma), std::make_unique<TDelphiSimpleName>(Take()));
  }
  return names;
}

// ---- records and enumerations

std::unique_ptr<TDelphiRecType> TTypeReader::ReadRecord() {
  std::unique_ptr<TDelphiSourceToken> keyword = Expect("record");
  std::unique_ptr<TDelphiRecFieldSection> fields;
  // An empty record keeps a null field section.
  if (!At("end")) fields = ReadRecordFields("end");
  std::unique_ptr<TDelphiSourceToken> endToken = Expect("end");
  return std::make_unique<TDelphiRecType>(std::move(keyword), std::move(endToken), std::move(fields));
}

// Reads up to "end" for a record or ")" for a variant case, without taking that word. If neither
// comes, ReadField runs on to the end of the text, where Take raises, so the loop cannot go on for
// ever.
std::unique_ptr<TDelphiRecFieldSection> TTypeReader::ReadRecordFields(std::string_view close) {
  std::unique_ptr<TDelphiRecFieldSection> fields;
  // A section is created from its first item, so it stays null until there is one.
  auto add = [&fields](std::unique_ptr<TDelphiDefinition> item) {
    if (fields) {
      fields->Add(std::move(item));
    } else {
      fields = std::make_unique<TDelphiRecFieldSection>(std::move(item));
    }
  };
  while (!At(close) && !At("case")) add(ReadField());
  if (At("case")) {
    add(ReadVariantPart());
    // The variant part has just been added, so fields is not null here. This is the ";" that
    // ReadVariantPart left standing before "end" or ")".
    if (At(";")) fields->SetLastSemicolon(Take());
  }
  return fields;
}

std::unique_ptr<TDelphiField> TTypeReader::ReadField() {
  std::unique_ptr<TDelphiSimpleNameList> names = ReadNames();
  std::unique_ptr<TDelphiSourceToken> colon = Expect(":");
  std::unique_ptr<TDelphiType> type = ReadType();
  // The last field before "end" or ")" may go without ";".
  std::unique_ptr<TDelphiSourceToken> semicolon = At(";") ? Take() : nullptr;
  return std::make_unique<TDelphiField>(std::move(names), std::move(colon), std::move(type), nullptr, nullptr,
                                        std::move(semicolon));
}

std::unique_ptr<TDelphiDefinition> TTypeReader::ReadVariantPart() {
  std::unique_ptr<TDelphiSourceToken> caseToken = Expect("case");
  std::unique_ptr<TDelphiSimpleName> name;
  std::unique_ptr<TDelphiSourceToken> colon;
  // Tells "case Kind: Integer of" from "case Integer of": only with a named tag is the second
  // token a ":".
  if (At(":", 1)) {
    name = std::make_unique<TDelphiSimpleName>(Take());
    colon = Take();
  }
  std::unique_ptr<TDelphiType> tagType = ReadType();
  std::unique_ptr<TDelphiSourceToken> ofToken = Expect("of");
  std::unique_ptr<TDelphiRecFieldSection> cases;
  // In "0: (Low: Byte); 1: (High: Word); end" the first ";" is followed by 1 and goes to the case
  // before it. The second is followed by "end", so the loop stops in front of it.
  while (!AtEnd() && !At("end") && !At(")") && !(At(";") && (At("end", 1) || At(")", 1)))) {
    std::unique_ptr<TDelphiSourceToken> labels = MergeUntil({":"});
    std::unique_ptr<TDelphiSourceToken> caseColon = Expect(":");
    std::unique_ptr<TDelphiSourceToken> open = Expect("(");
    std::unique_ptr<TDelphiRecFieldSection> fields;
    if (!At(")")) fields = ReadRecordFields(")");
    std::unique_ptr<TDelphiSourceToken> closeBracket = Expect(")");
    // Labels and colon have setters of their own here; the labels, such as "0, 1", are kept as one
    // merged token.
    auto variantCase = std::make_unique<TDelphiRecVariantCase>(nullptr, nullptr, std::move(closeBracket),
                                                               std::move(fields), std::move(open), nullptr);
    variantCase->SetLabelsToken(std::move(labels));
    variantCase->SetColonToken(std::move(caseColon));
    if (cases) {
      cases->Add(std::move(variantCase));
    } else {
      cases = std::make_unique<TDelphiRecFieldSection>(std::move(variantCase));
    }
    // A ";" between two cases belongs to the case before it; the one before "end" is left to the
    // record's fields.
    if (At(";") && !At("end", 1) && !At(")", 1)) cases->SetLastSemicolon(Take());
  }
  return std::make_unique<TDelphiRecVariant>(std::move(caseToken), std::move(cases), std::move(ofToken),
                                             std::move(tagType), std::move(colon), std::move(name));
}

std::unique_ptr<TDelphiEnumType> TTypeReader::ReadEnum() {
  std::unique_ptr<TDelphiSourceToken> open = Expect("(");
  // Plain names only: a value given with "=" makes the Expect below raise.
  std::unique_ptr<TDelphiSimpleNameList> names = ReadNames();
  std::unique_ptr<TDelphiSourceToken> close = Expect(")");
  return std::make_unique<TDelphiEnumType>(std::move(open), std::move(close), std::move(names));
}

// ---- classes

std::unique_ptr<TDelphiClassType> TTypeReader::ReadClassType() {
  // The keyword may be followed by a heritage list, and then by one of three endings: ";" for a
  // forward declaration, "end" at once for an empty body, or sections up to "end".
  std::unique_ptr<TDelphiSourceToken> keyword = Take();
  std::unique_ptr<TDelphiHeritage> heritage;
  if (At("(")) {
    std::unique_ptr<TDelphiSourceToken> open = Take();
    auto names = std::make_unique<TDelphiQualifiedNameList>(ReadQualifiedName());
    while (At(",")) {
      std::unique_ptr<TDelphiSourceToken> comma = Take();
      names->AddWithSeparator(std::move(comma), ReadQualifiedName());
    }
    std::unique_ptr<TDelphiSourceToken> close = Expect(")");
    heritage = std::make_unique<TDelphiHeritage>(std::move(open), std::move(close), std::move(names));
  }
  if (At(";")) {
    // A forward declaration.
    return std::make_unique<TDelphiClassType>(std::move(keyword), Take(), nullptr, nullptr, std::move(heritage));
  }
  std::unique_ptr<TDelphiSourceToken> guid;
  if (At("[")) {
    // The bracketed GUID of an interface becomes a single token, from "[" to the first "]".
    const std::size_t first = pos_;
    std::size_t last = first;
    while (last < tokens_.size() && !tokens_[last]->ImageIs("]")) ++last;
    guid = Merge(first, last);
  }
  if (At("end")) {
    std::unique_ptr<TDelphiSourceToken> endToken = Take();
    return std::make_unique<TDelphiClassType>(std::move(keyword), Expect(";"), std::move(endToken), std::move(guid),
                                              std::move(heritage));
  }
  auto content = std::make_unique<TDelphiClassContent>(nullptr, nullptr);
  while (!At("end")) {
    std::unique_ptr<TDelphiSourceToken> visibility;
    // Members before the first visibility word get a section without a keyword. In "class Size:
    // Integer; public procedure Run; end" the first section has a null keyword and the second
    // "public". Two visibility words in a row leave an empty section between them.
    if (AtAny(kVisibilities)) visibility = Take();
    auto section = std::make_unique<TDelphiClassSection>(std::move(visibility), nullptr);
    while (!At("end") && !AtAny(kVisibilities)) section->Add(ReadMember());
    content->Add(std::move(section));
  }
  std::unique_ptr<TDelphiSourceToken> endToken = Expect("end");
  auto type = std::make_unique<TDelphiClassType>(std::move(content), Expect(";"), std::move(endToken));
  // The constructor that takes a content has no place for keyword, heritage and GUID, so they are
  // set afterwards.
  type->SetKeyword(std::move(keyword));
  type->SetHeritage(std::move(heritage));
  type->SetGuidToken(std::move(guid));
  return type;
}

std::unique_ptr<TDelphiDefinition> TTypeReader::ReadMember() {
  if (At("property")) return ReadProperty();
  // Within a body "class" introduces a class method. A member that starts with no known word is
  // taken for a field.
  if (AtAny({"procedure", "function", "constructor", "destructor", "class"})) return ReadRoutine();
  return ReadField();
}

std::unique_ptr<TDelphiDefinition> TTypeReader::ReadRoutine() {
  std::unique_ptr<TDelphiSourceToken> classToken;
  if (At("class")) classToken = Take();
  std::unique_ptr<TDelphiSourceToken> kind = Take();
  auto name = std::make_unique<TDelphiSimpleName>(Take());
  std::unique_ptr<TDelphiParameterList> parameters;
  if (At("(")) parameters = ReadParameters("(", ")");
  std::unique_ptr<TDelphiSourceToken> colon;
  std::unique_ptr<TDelphiType> result;
  if (At(":")) {
    colon = Take();
    result = ReadType();
  }
  auto heading = std::make_unique<TDelphiRoutineHeading>(std::move(kind), nullptr, std::move(result), std::move(colon),
                                                         std::move(parameters), std::move(name));
  heading->SetClassToken(std::move(classToken));
  // Whether a ";" ends the heading shows only in the word after it. In "procedure Run; virtual;
  // abstract;" the first two semicolons go to the directive tokens, each ahead of its word, and
  // the third, followed by no directive, becomes the ";" of the heading.
  for (;;) {
    std::unique_ptr<TDelphiSourceToken> semicolon = Expect(";");
    if (!AtAny(kDirectives)) {
      heading->SetSemicolonToken(std::move(semicolon));
      break;
    }
    heading->AddDirectiveToken(std::move(semicolon));
    // Has to be asked before Take moves the position. The value, as in "message WM_PAINT", is then
    // merged into one token.
    const bool takesValue = At("message") || At("dispid");
    heading->AddDirectiveToken(Take());
    if (takesValue) heading->AddDirectiveToken(MergeUntil({";"}));
  }
  return heading;
}

std::unique_ptr<TDelphiDefinition> TTypeReader::ReadProperty() {
  std::unique_ptr<TDelphiSourceToken> keyword = Expect("property");
  auto name = std::make_unique<TDelphiSimpleName>(Take());
  std::unique_ptr<TDelphiPropertyInterface> propertyInterface;
  // A property that is only redeclared, like "property Caption;", has no type and keeps a null
  // interface.
  if (At("[") || At(":")) {
    std::unique_ptr<TDelphiParameterList> parameters;
    if (At("[")) parameters = ReadParameters("[", "]");
    std::unique_ptr<TDelphiSourceToken> colon = Expect(":");
    std::unique_ptr<TDelphiType> type = std::make_unique<TDelphiTypeId>(ReadQualifiedName());
    propertyInterface = std::make_unique<TDelphiPropertyInterface>(std::move(parameters), std::move(type), std::move(colon));
  }
  auto property = std::make_unique<TDelphiProperty>(std::move(keyword), std::move(propertyInterface), std::move(name));
  if (!At(";")) {
    auto directives = std::make_unique<TDelphiDirectives>();
    while (!AtEnd() && !At(";")) {
      // Asked before Take for the same reason as with routine directives; these three words stand
      // alone.
      const bool takesValue = !AtAny({"nodefault", "readonly", "writeonly"});
      directives->AddToken(Take());
      if (takesValue) {
        const std::size_t first = pos_;
        std::size_t last = pos_;
        // The first token of the value is taken untested, and the value grows while the next token
        // is neither ";" nor a specifier. In "read FSize write SetSize;" it stops after FSize,
        // because "write" comes next.
        while (last + 1 < tokens_.size() && !tokens_[last + 1]->ImageIs(";")) {
          bool specifier = false;
          for (std::string_view word : kSpecifiers) specifier = specifier || tokens_[last + 1]->ImageIs(word);
          if (specifier) break;
          ++last;
        }
        directives->AddToken(Merge(first, last));
      }
    }
    property->SetDirectives(std::move(directives));
  }
  // Three tokens are looked at to recognise the mark of a default array property, as in "read
  // GetItem; default;". The first ";" goes into the mark with "default", and the last one closes
  // the property.
  if (At(";") && At("default", 1) && At(";", 2)) {
    std::unique_ptr<TDelphiSourceToken> semicolon = Take();
    property->SetDefaultMark(std::move(semicolon), Take());
  }
  property->SetSemicolonToken(Expect(";"));
  return property;
}

// Serves routines with "(" and ")" and array properties with "[" and "]".
std::unique_ptr<TDelphiParameterList> TTypeReader::ReadParameters(std::string_view open, std::string_view close) {
  std::unique_ptr<TDelphiSourceToken> openToken = Expect(open);
  std::unique_ptr<TDelphiParameterList> list;
  auto readDeclaration = [this, close]() {
    std::unique_ptr<TDelphiSourceToken> modifier;
    if (AtAny({"var", "const", "out"})) modifier = Take();
    std::unique_ptr<TDelphiSimpleNameList> names = ReadNames();
    std::unique_ptr<TDelphiSourceToken> colon;
    std::unique_ptr<TDelphiType> type;
    // An untyped parameter such as "var Buffer" has neither colon nor type.
    if (At(":")) {
      colon = Take();
      type = std::make_unique<TDelphiTypeId>(ReadQualifiedName());
    }
    std::unique_ptr<TDelphiSourceToken> equals;
    std::unique_ptr<TDelphiSourceToken> value;
    if (At("=")) {
      equals = Take();
      // The value ends at the next declaration or at the closing bracket, but not at a bracket of
      // its own.
      value = MergeUntil({";", close});
    }
    return std::make_unique<TDelphiParameterDeclaration>(std::move(modifier), std::move(names), std::move(colon),
                                                         std::move(type), std::move(equals), std::move(value));
  };
  // "()" still gives a list, an empty one, so that its brackets are kept.
  if (At(close)) {
    list = std::make_unique<TDelphiParameterList>();
  } else {
    list = std::make_unique<TDelphiParameterList>(readDeclaration());
    while (At(";")) {
      std::unique_ptr<TDelphiSourceToken> semicolon = Take();
      // The ";" is stored with the declaration that follows it.
      list->AddDeclaration(std::move(semicolon), readDeclaration());
    }
  }
  std::unique_ptr<TDelphiSourceToken> closeToken = Expect(close);
  list->SetBrackets(std::move(openToken), std::move(closeToken));
  return list;
}

// ---- TClassTest

void TClassTest::SetUp() {
  TScannedTextTest::SetUp();
  // Comes after the base SetUp; TearDown undoes it before calling the base again.
  file.SetCurrent();
}

void TClassTest::TearDown() {
  // The tree goes first, while the file and the rest of the fixture are still there.
  parsed.reset();
  // A test may have given up the current file itself, so it is restored only if still current.
  if (file.IsCurrent()) file.RestoreCurrent();
  TScannedTextTest::TearDown();
}

// Each call replaces the tree of the one before, so references from an earlier Parse must not be
// used afterwards.
TDelphiTypeSection& TClassTest::Parse(std::string_view text) {
  file.LoadFromText(text);
  TTypeReader reader(file);
  parsed = reader.ReadTypeSection();
  return *parsed;
}

// Gives an empty string before the first Parse.
std::string TClassTest::Written() const { return parsed ? parsed->GetSourceText() : std::string(); }

// Needs a parsed text with an item n. Class declarations are reached through here too, as
// ClassType relies on it.
TDelphiTypeDecl& TClassTest::Decl(int32_t n) const { return *dynamic_cast<TDelphiTypeDecl*>(parsed->GetItem(n)); }

TDelphiClassType& TClassTest::ClassType(int32_t n) const {
  return *dynamic_cast<TDelphiClassType*>(Decl(n).GetTypeDef());
}

TDelphiRecType& TClassTest::RecType(int32_t n) const { return *dynamic_cast<TDelphiRecType*>(Decl(n).GetTypeDef()); }

// Declaration n has to define an enumeration; the cast is not checked, as in the two accessors
// above.
TDelphiEnumType& TClassTest::EnumType(int32_t n) const {
  return *dynamic_cast<TDelphiEnumType*>(Decl(n).GetTypeDef());
}


}  // namespace tw::test
