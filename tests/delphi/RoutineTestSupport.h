#pragma once
// Routine headings, routine bodies and properties built from real text: the scanner's token stream
// turns the text into parsed tokens, and a small reader hands them to the parser constructors and
// setters in the way the grammar actions do (a ";" before a directive goes into the directive list,
// the last ";" is the heading's own; a body's block or its "forward;" is merged into one token;
// property specifiers and their arguments become the directive tokens).

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "delphi/Property.h"
#include "delphi/RoutineBody.h"
#include "delphi/RoutineHeading.h"
#include "tests/delphi/DeclTestSupport.h"
#include "tests/support/ExceptionMessage.h"

namespace tw::test {

// The message of the exception the action raises; "(no exception)" when it raises none.

class TRoutineReader {
 public:
  // Declarations or implementations: what a routine becomes.
  enum class TMode { Headings, Bodies };

  TRoutineReader(delphi::TDelphiSourceFile& file, TMode mode);

  // The whole text as members (routines and properties) up to "end", which is kept with the rest of
  // the text as the closing token.
  std::unique_ptr<TTestEnclosedSection> ReadMembers();

 private:
  bool AtEnd() const { return pos_ >= tokens_.size(); }
  bool At(std::string_view word, std::size_t ahead = 0) const;
  bool AtAny(std::initializer_list<std::string_view> words, std::size_t ahead = 0) const;
  std::unique_ptr<delphi::TDelphiSourceToken> Take();
  std::unique_ptr<delphi::TDelphiSourceToken> Expect(std::string_view word);
  // Tokens first..last (indexes) merged into one.
  std::unique_ptr<delphi::TDelphiSourceToken> Merge(std::size_t first, std::size_t last);
  // The tokens up to (not including) the first stop word at bracket depth 0, merged.
  std::unique_ptr<delphi::TDelphiSourceToken> MergeUntil(std::initializer_list<std::string_view> stops);

  std::unique_ptr<delphi::TDelphiDefinition> ReadRoutine();
  std::unique_ptr<delphi::TDelphiDefinition> ReadProperty();
  // The ";" and directives after a heading's result type: directive tokens, then the final ";".
  void ReadDirectives(delphi::TDelphiRoutineHeading& heading);
  // The rest of a body: "forward;", "external ...;" or the declarations and block through "end;".
  std::unique_ptr<delphi::TDelphiSourceToken> ReadBodyText();
  std::unique_ptr<delphi::TDelphiParameterList> ReadParameters(std::string_view open, std::string_view close);
  std::unique_ptr<delphi::TDelphiParameterDeclaration> ReadParameterDeclaration(std::string_view close);
  std::unique_ptr<delphi::TDelphiType> ReadType();

  TMode mode_;
  std::vector<std::unique_ptr<delphi::TDelphiSourceToken>> tokens_;
  std::size_t pos_ = 0;
};

class TRoutineTest : public TDeclTest {
 protected:
  // Reads the text as members; the n-th member of what was read last.
  TTestEnclosedSection& ParseMembers(std::string_view text, TRoutineReader::TMode mode = TRoutineReader::TMode::Headings);
  delphi::TDelphiDefinition& Member(int32_t n) const;
  delphi::TDelphiRoutineHeading& Heading(int32_t n = 1) const;
  delphi::TDelphiRoutineBody& Body(int32_t n = 1) const;
  delphi::TDelphiProperty& Property(int32_t n = 1) const;
  // One text read as a heading (a body, a property) that is then the first member.
  delphi::TDelphiRoutineHeading& ParseHeading(std::string_view text);
  delphi::TDelphiRoutineBody& ParseBody(std::string_view text);
  delphi::TDelphiProperty& ParseProperty(std::string_view text);
};

}  // namespace tw::test
