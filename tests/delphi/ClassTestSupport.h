#pragma once
// Type declarations built from real text: the scanner's token stream turns the text into parsed
// tokens, and a small recursive-descent reader hands them to the parser constructors the way the
// grammar actions do (merged tokens for labels, index parts and GUIDs; a declaration's tail as a type
// info; class contents of visibility sections). It reads one "type" section of class, interface,
// record, enumerated and named types; members are fields, routine headings and properties.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "delphi/ClassDecl.h"
#include "delphi/DeclSection.h"
#include "delphi/EnumType.h"
#include "delphi/Field.h"
#include "delphi/ParameterList.h"
#include "delphi/RecordType.h"
#include "delphi/SourceFile.h"
#include "delphi/TypeInfo.h"
#include "tests/delphi/ScannedTextFixture.h"
#include "tests/support/ExceptionMessage.h"

namespace tw::test {

class TTypeReader {
 public:
  explicit TTypeReader(delphi::TDelphiSourceFile& file);

  // "type" and its declarations up to the end of the text.
  std::unique_ptr<delphi::TDelphiTypeSection> ReadTypeSection();

 private:
  bool AtEnd() const { return pos_ >= tokens_.size(); }
  bool At(std::string_view word, std::size_t ahead = 0) const;
  bool AtAny(std::initializer_list<std::string_view> words) const;
  bool AtAny(std::span<const std::string_view> words) const;
  std::unique_ptr<delphi::TDelphiSourceToken> Take();
  std::unique_ptr<delphi::TDelphiSourceToken> Expect(std::string_view word);
  // Tokens first..last merged into one.
  std::unique_ptr<delphi::TDelphiSourceToken> Merge(std::size_t first, std::size_t last);
  // The tokens up to (not including) the first stop word at bracket depth 0, merged.
  std::unique_ptr<delphi::TDelphiSourceToken> MergeUntil(std::initializer_list<std::string_view> stops);

  std::unique_ptr<delphi::TDelphiDefinition> ReadTypeDecl();
  std::unique_ptr<delphi::TDelphiTypeInfo> ReadTypeWithTail();
  std::unique_ptr<delphi::TDelphiType> ReadType();
  std::unique_ptr<delphi::TDelphiQualifiedName> ReadQualifiedName();
  std::unique_ptr<delphi::TDelphiSimpleNameList> ReadNames();

  std::unique_ptr<delphi::TDelphiRecType> ReadRecord();
  // Fields and an optional variant part up to the closing word; a ";" after the last item goes to it.
  std::unique_ptr<delphi::TDelphiRecFieldSection> ReadRecordFields(std::string_view close);
  std::unique_ptr<delphi::TDelphiField> ReadField();
  std::unique_ptr<delphi::TDelphiDefinition> ReadVariantPart();
  std::unique_ptr<delphi::TDelphiEnumType> ReadEnum();

  std::unique_ptr<delphi::TDelphiClassType> ReadClassType();
  std::unique_ptr<delphi::TDelphiDefinition> ReadMember();
  std::unique_ptr<delphi::TDelphiDefinition> ReadRoutine();
  std::unique_ptr<delphi::TDelphiDefinition> ReadProperty();
  std::unique_ptr<delphi::TDelphiParameterList> ReadParameters(std::string_view open, std::string_view close);

  std::vector<std::unique_ptr<delphi::TDelphiSourceToken>> tokens_;
  std::size_t pos_ = 0;
};

// The event log, the lex table, the current-file stack and one current file.
class TClassTest : public TScannedTextTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads the text and reads it as one type section.
  delphi::TDelphiTypeSection& Parse(std::string_view text);
  // The source text of what was parsed last.
  std::string Written() const;
  // The n-th declaration of the parsed section and its type.
  delphi::TDelphiTypeDecl& Decl(int32_t n) const;
  delphi::TDelphiClassType& ClassType(int32_t n) const;
  delphi::TDelphiRecType& RecType(int32_t n) const;
  delphi::TDelphiEnumType& EnumType(int32_t n) const;
  // The message of the exception the action raises; "(no exception)" when it raises none.

  delphi::TDelphiSourceFile file;
  std::unique_ptr<delphi::TDelphiTypeSection> parsed;
};

}  // namespace tw::test
