// Every edit operation of the source model applied once to one unit that holds every kind of
// declaration they touch: the unit is parsed, edited, written and parsed again. Every line outside
// the edited declarations stays as it was, in its order, and no compiler directive is lost or added
// (but the marks of code wrapped as deleted).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "delphi/ClassDecl.h"
#include "delphi/EnumType.h"
#include "delphi/Field.h"
#include "delphi/Property.h"
#include "delphi/RecordType.h"
#include "delphi/RoutineBody.h"
#include "delphi/RoutineHeading.h"
#include "delphi/SourceItemCollection.h"
#include "delphi/Unit.h"
#include "delphi/ValueBinding.h"
#include "platform/text/AsciiText.h"
#include "tests/delphi/ParsedUnitFixture.h"

namespace tw::test {
namespace {

using namespace tw::delphi;
using core::TDelphiRoutineKind;
using core::TDelphiVisibility;

using WholeUnitEditTest = TParsedUnitTest;

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// The compiler directives of the text ("{$...}" and "(*$...*)"), by their text, with how often each
// occurs; the marks of code wrapped as deleted ({$IFDEF DELETED} and its {$ENDIF}) left out.
std::map<std::string, int> DirectivesOf(const std::string& text) {
  std::map<std::string, int> directives;
  for (std::size_t at = text.find("{$"); at != std::string::npos; at = text.find("{$", at + 1)) {
    ++directives[text.substr(at, text.find('}', at) - at + 1)];
  }
  for (std::size_t at = text.find("(*$"); at != std::string::npos; at = text.find("(*$", at + 1)) {
    ++directives[text.substr(at, text.find("*)", at) - at + 2)];
  }
  const int deleted = directives["{$IFDEF DELETED}"];
  directives.erase("{$IFDEF DELETED}");
  if ((directives["{$ENDIF}"] -= deleted) == 0) directives.erase("{$ENDIF}");
  return directives;
}

// The lines (1-based) that the item's text spans in its file.
void AddLinesOf(TDelphiSourceItem* item, std::vector<bool>& edited) {
  if (item == nullptr) return;
  if (auto* token = dynamic_cast<TDelphiRawToken*>(item)) {
    if (token->IsReference() && dynamic_cast<TDelphiWhiteSpace*>(token) == nullptr) {
      for (int32_t line = token->GetStartPosition().Line; line <= token->GetEndPosition().Line; ++line) {
        if (line >= 1 && static_cast<std::size_t>(line) < edited.size()) edited[static_cast<std::size_t>(line)] = true;
      }
    }
    return;
  }
  if (auto* collection = dynamic_cast<TDelphiSourceItemCollection*>(item)) {
    for (TDelphiSourceItem* entry : *collection) AddLinesOf(entry, edited);
    return;
  }
  for (TDelphiSourceItem* child : item->Children()) AddLinesOf(child, edited);
}

template <class T>
T& Named(TDelphiCompilationUnit& unit, std::string_view name) {
  T* item = Find<T>(&unit, name);
  if (item == nullptr) throw std::runtime_error("no " + std::string(name));
  return *item;
}

TEST_F(WholeUnitEditTest, EveryEditChangesOnlyItsOwnDeclarations) {
  const std::string original =
      TempFolder::Read(std::filesystem::path(TW_DELPHI_FIXTURES_DIR) / "EditFixture.pas");
  std::unique_ptr<TDelphiCompilationUnit> parsed = Parse(original, "EditFixture.pas");
  ASSERT_NE(parsed, nullptr);
  auto& unit = dynamic_cast<TDelphiUnit&>(*parsed);
  const std::vector<std::string> before = LinesOf(original);
  std::vector<bool> edited(before.size() + 2, false);
  std::string written;
  {
    TCurrentSourceFile current(unit);
    TDelphiUsesClause& interfaceUses = *unit.GetInterfaceSection()->GetUsesClause();
    TDelphiUsesClause& implementationUses = *unit.GetImplementationSection()->GetUsesClause();
    auto& kinds = dynamic_cast<TDelphiEnumType&>(*Named<TDelphiTypeDecl>(unit, "TFigureKind").GetTypeDef());
    auto& point = Named<TDelphiTypeDecl>(unit, "TPoint2");
    auto& paintable = Named<TDelphiClassDecl>(unit, "IPaintable");
    auto& figure = Named<TDelphiClassDecl>(unit, "TFigure");
    auto& unused = Named<TDelphiClassDecl>(unit, "TUnused");
    auto& figureClass = Named<TDelphiTypeDecl>(unit, "TFigureClass");
    auto& figures = Named<TDelphiValueName>(unit, "Figures");
    auto& total = Named<TDelphiValueName>(unit, "Total");
    auto& registerHeading = Named<TDelphiRoutineHeading>(unit, "Register");
    auto& makeFigure = Named<TDelphiRoutineHeading>(unit, "MakeFigure");
    auto& helper = Named<TDelphiRoutineBody>(unit, "Helper");
    auto& maxFigures = Named<TDelphiValueName>(unit, "MaxFigures");
    auto& spare = Named<TDelphiValueName>(unit, "Spare");
    auto& obsolete = Named<TDelphiRoutineHeading>(unit, "Obsolete");
    auto& obsoleteBody = Named<TDelphiRoutineBody>(unit, "Obsolete");
    auto& paint = Named<TDelphiRoutineBody>(unit, "Paint");
    for (TDelphiSourceItem* item : std::initializer_list<TDelphiSourceItem*>{
             &interfaceUses, &implementationUses, &kinds, &point, &paintable, &figure, &unused, &figureClass,
             figures.Binding(), total.Binding(), &registerHeading, &makeFigure, &helper, maxFigures.Binding(),
             spare.Binding(), &obsolete, &obsoleteBody, &paint}) {
      AddLinesOf(item, edited);
    }

    // Uses clauses: entries added to the first, the only entry of the second removed.
    interfaceUses.AddUnit("Types");
    interfaceUses.AddUnitWithFile("Paths", "John's Units\\Paths.pas");
    implementationUses.RemoveUnit("Math");
    // An enumeration gains a value and loses one, and a value is documented.
    kinds.AddValue("fkStar");
    kinds.ValueAt(2)->MarkDeleted();
    kinds.ValueAt(1)->SetDocumentationText("The first kind.");
    // A record gains a field; its comment is cleared.
    dynamic_cast<TDelphiRecType&>(*point.GetTypeDef()).AddField("Z", "Integer");
    point.SetDocumentationText("");
    // An interface gains a method, a class a field, a method and a property, and a method changes
    // its visibility.
    paintable.GetClassType()->AddRoutine(TDelphiRoutineKind::Function, "Count", "Integer", TDelphiVisibility::Public);
    TDelphiClassType& type = *figure.GetClassType();
    type.AddField("FColor", "TColor", TDelphiVisibility::Private);
    type.AddRoutine(TDelphiRoutineKind::Procedure, "Clear", "", TDelphiVisibility::Public)
        ->SetDocumentationText("Removes the figure.");
    type.AddProperty("Color", "TColor", TDelphiVisibility::Published);
    type.SetItemVisibility(Find<TDelphiRoutineHeading>(&figure, "Changed"), TDelphiVisibility::Public);
    Find<TDelphiProperty>(&figure, "Area")->SetTypeName("Extended");
    Find<TDelphiProperty>(&figure, "Points")->SetDefaultProperty(true);
    // The interface becomes a dispinterface.
    paintable.GetClassType()->SetKind(core::TDelphiClassKind::DispInterface);
    // A type declaration replaced by a new one, the old one kept as deleted code.
    unit.ReplaceTypeDecl(&unused, TDelphiClassDecl::Create("TUnused", TDelphiClassType::Create()));
    // A variable retyped and documented; one name of two moved to the implementation.
    figures.SetTypeText("TThreadList");
    figures.SetDocumentationText("Every figure made.");
    unit.MoveToSection(&total, TDelphiVisibility::Private);
    // A type declaration moved to the implementation.
    unit.MoveToSection(&figureClass, TDelphiVisibility::Private);
    // A heading gains a parameter, loses one and its parameters are aligned; its result type and
    // its directives change.
    makeFigure.GetParameters().AddParameter("const", "Scale", "Double", "1.0");
    makeFigure.GetParameters().DeleteParameter(3);
    makeFigure.GetParameters().AlignParameters();
    makeFigure.SetResultTypeName("TObject");
    makeFigure.GetDirectives().AddDirective("overload", true);
    // A body becomes a class method's.
    paint.SetKind(TDelphiRoutineKind::ClassProcedure);
    // A constant gets another value; a constant and a routine are deleted.
    maxFigures.SetValue("200");
    spare.MarkDeleted();
    TDelphiSourceItem::WrapDeletedBlock(&obsolete);
    TDelphiSourceItem::WrapDeletedBlock(&obsoleteBody);
    // A full body declared in the interface.
    unit.MoveToSection(&helper, TDelphiVisibility::Public);
    // A heading moved to the implementation and back.
    unit.MoveToSection(&registerHeading, TDelphiVisibility::Private);
    unit.MoveToSection(&registerHeading, TDelphiVisibility::Public);
    // New declarations of the unit.
    unit.AddVariable("Current", "TFigure", TDelphiVisibility::Public, "");
    unit.AddClass("TSquare", TDelphiVisibility::Public);
    unit.AddTypeDecl(TDelphiClassDecl::Create("TCircle", TDelphiClassType::Create()), TDelphiVisibility::Private);
    unit.AddRoutine(TDelphiRoutineKind::Procedure, "Reset", "", TDelphiVisibility::Public);
    unit.AddRoutine(TDelphiRoutineKind::Function, "Area", "Double", TDelphiVisibility::Private);
    unit.AddRoutineBody(TDelphiRoutineKind::Procedure, "TFigure", "Clear", "");
    written = unit.GetSourceText();
  }
  ASSERT_TRUE(Parses(written, "Written.pas")) << written << ::testing::PrintToString(Logged("error"));

  // Every line outside the edited declarations is still there, in its order.
  const std::vector<std::string> after = LinesOf(written);
  std::size_t at = 0;
  for (std::size_t line = 1; line <= before.size(); ++line) {
    if (edited[line]) continue;
    const auto found = std::find(after.begin() + static_cast<std::ptrdiff_t>(at), after.end(), before[line - 1]);
    ASSERT_NE(found, after.end()) << "line " << line << " lost or out of order: " << before[line - 1] << "\n" << written;
    at = static_cast<std::size_t>(found - after.begin()) + 1;
  }
  EXPECT_EQ(DirectivesOf(written), DirectivesOf(original)) << written;

  // The heading moved there and back reads as it did, its directive on its line.
  EXPECT_NE(written.find("\nprocedure Register; {$EXTERNALSYM Register}\n"), std::string::npos) << written;
  // The edits show in the text parsed again.
  std::unique_ptr<TDelphiCompilationUnit> again = Parse(written, "Again.pas");
  ASSERT_NE(again, nullptr);
  TCurrentSourceFile current(*again);
  EXPECT_NE(Find<TDelphiEnumValue>(again.get(), "fkStar"), nullptr);
  EXPECT_EQ(Find<TDelphiEnumValue>(again.get(), "fkLine")->GetDocumentationText(), "The first kind.");
  EXPECT_EQ(Find<TDelphiValueName>(again.get(), "Figures")->GetDocumentationText(), "Every figure made.");
  EXPECT_EQ(Find<TDelphiTypeDecl>(again.get(), "TPoint2")->GetDocumentationText(), "");
  EXPECT_EQ(Find<TDelphiRoutineHeading>(again.get(), "Clear")->GetDocumentationText(), "Removes the figure.");
  EXPECT_EQ(Find<TDelphiValueName>(again.get(), "Spare"), nullptr);
  EXPECT_EQ(Find<TDelphiRoutineHeading>(again.get(), "Obsolete"), nullptr);
  EXPECT_EQ(Find<TDelphiValueName>(again.get(), "MaxFigures")->GetValue(), "200");
  EXPECT_EQ(Find<TDelphiRoutineHeading>(again.get(), "MakeFigure")->GetParameters().GetParameterCount(), 3);
  EXPECT_TRUE(Find<TDelphiProperty>(again.get(), "Points")->IsDefaultProperty());
  EXPECT_EQ(Find<TDelphiClassDecl>(again.get(), "IPaintable")->GetClassType()->GetKind(),
            core::TDelphiClassKind::DispInterface);
  EXPECT_EQ(Find<TDelphiRoutineBody>(again.get(), "Paint")->GetKind(), TDelphiRoutineKind::ClassProcedure);
  EXPECT_NE(Find<TDelphiClassDecl>(again.get(), "TCircle"), nullptr);
  auto& again2 = dynamic_cast<TDelphiUnit&>(*again);
  EXPECT_EQ(again2.ItemSection(Find<TDelphiValueName>(again.get(), "Total")), TDelphiVisibility::Private);
  EXPECT_EQ(again2.ItemSection(Find<TDelphiRoutineHeading>(again.get(), "Register")), TDelphiVisibility::Public);
  EXPECT_EQ(again2.ItemSection(Find<TDelphiDefinition>(again.get(), "Helper")), TDelphiVisibility::Public);
}

}  // namespace
}  // namespace tw::test
