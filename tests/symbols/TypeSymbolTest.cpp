// Type symbols over a small model and a parsed unit: the kind tables, the choice of symbol class,
// reverse and forward engineering of the shared header, both kind changes, the symbol of a type
// of unknown kind, and commenting out the types of one section in one run.
//
// A test-only unit symbol holds the type symbols (with a design context for its category), and
// test-only class and record symbols fill the class and record rows of the symbol-class table.

#include "symbols/TypeSymbol.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "delphi/ClassDecl.h"
#include "delphi/ClassType.h"
#include "delphi/RecordType.h"
#include "delphi/TypeDecl.h"
#include "delphi/UnitSection.h"
#include "parser/DelphiParser.h"
#include "platform/rosehost/HostTesting.h"
#include "rose/DesignContext.h"
#include "rose/RoseUtilities.h"
#include "symbols/EnumSymbol.h"
#include "symbols/SymbolLibrary.h"
#include "symbols/SymbolSet.h"
#include "symbols/TypeSymbolClasses.h"
#include "symbols/UnknownTypeSymbol.h"
#include "tests/support/ExceptionMessage.h"
#include "tests/symbols/SymbolTestSupport.h"

namespace tw::test {
namespace {

using symbols::TTypeSymbol;
using symbols::TTypeSymbolKind;
using symbols::TUnknownTypeSymbol;

// ---- test-only kinds: a member-less class and record symbol

class TTestKindSymbol : public TTypeSymbol {
 public:
  using TTypeSymbol::TTypeSymbol;
  // The member operations do nothing here: no field is added and a visibility change is dropped.
  // What the tests see in the code and the model therefore comes from the shared handling of the
  // type's header.
  rose::Class GetRoseMemberClass() override { return GetRoseClass(); }
  rose::Module GetRoseModule() override { return rose::Module(); }
  delphi::TDelphiValueName* AddField(const std::string&, const std::string&, core::TDelphiVisibility) override {
    return nullptr;
  }
  core::TDelphiVisibility GetMemberVisibility(delphi::TDelphiDefinition*) override {
    return core::TDelphiVisibility::Public;
  }
  void SetMemberVisibility(TSourceSymbol&, core::TDelphiVisibility) override {}
};

class TTestClassSymbol : public TTestKindSymbol {
 public:
  using TTestKindSymbol::TTestKindSymbol;
  // The local static gives one object for the whole run. The tests compare symbol classes by
  // address, so this must go on returning the same object.
  static const TSymbolClass& Class() {
    static const TSymbolClass cls = TSymbolClass::Of<TTestClassSymbol>("TTestClassSymbol", &TTypeSymbol::Class());
    return cls;
  }
  const TSymbolClass& SymbolClass() const override { return Class(); }
  std::unique_ptr<delphi::TDelphiType> NewTypeDef() override { return delphi::TDelphiClassType::Create(); }
  // A class declaration: its type ends the declaration itself.
  std::unique_ptr<delphi::TDelphiTypeDecl> NewTypeDecl() override {
    return delphi::TDelphiClassDecl::Create(Name(), delphi::TDelphiClassType::Create());
  }
};

// Unlike the class symbol, this one supplies just the type and leaves the declaration around it to
// TTypeSymbol.
class TTestRecordSymbol : public TTestKindSymbol {
 public:
  using TTestKindSymbol::TTestKindSymbol;
  static const TSymbolClass& Class() {
    static const TSymbolClass cls = TSymbolClass::Of<TTestRecordSymbol>("TTestRecordSymbol", &TTypeSymbol::Class());
    return cls;
  }
  const TSymbolClass& SymbolClass() const override { return Class(); }
  std::unique_ptr<delphi::TDelphiType> NewTypeDef() override { return delphi::TDelphiRecType::Create(); }
};

// A class symbol of a class in no row of the table (as the code preview's is).
class TDerivedClassSymbol : public TTestClassSymbol {
 public:
  using TTestClassSymbol::TTestClassSymbol;
  // The parent named here is what gives such a symbol its kind: the class itself has no row in the
  // table, but TTestClassSymbol has the Class row.
  static const TSymbolClass& Class() {
    static const TSymbolClass cls =
        TSymbolClass::Of<TDerivedClassSymbol>("TDerivedClassSymbol", &TTestClassSymbol::Class());
    return cls;
  }
  const TSymbolClass& SymbolClass() const override { return Class(); }
};

// ---- a unit symbol: its module, its parsed unit, its category through a design context

class TTestTypeUnit : public symbols::TNamespaceSymbol,
                      public symbols::TTypeSymbolUnit,
                      public rose::TDesignContextOwner {
 public:
  explicit TTestTypeUnit(std::string name) : TNamespaceSymbol(std::move(name)), context_(this) {}
  // Clears the type symbols while the unit is still whole. Left to the members' own destruction
  // they would outlive context_, which is declared after Types and so destroyed before it.
  ~TTestTypeUnit() override { Types.Clear(); }
  static const TSymbolClass& Class() {
    static const TSymbolClass cls("TTestTypeUnit", &TNamespaceSymbol::Class(), true, nullptr);
    return cls;
  }
  const TSymbolClass& SymbolClass() const override { return Class(); }

  int32_t ChildCount() const override { return Types.Count(); }
  TSourceSymbol* ChildAt(int32_t index) const override { return Types.GetItem(index); }
  void ClearChildren() override { Types.Clear(); }
  TSourceSymbol* EnclosingUnit() override { return this; }

  // Types may end up shorter than the module's list of classes: a class in Deleted Items can still
  // be assigned to the module, and NewSymbolForRoseClass makes no symbol for it.
  void AddRoseChildren() override {
    for (rose::Class cls : GetModule().GetAssignedClasses()) TTypeSymbol::NewSymbolForRoseClass(cls, *this, Types);
  }
  // Walks the interface and then the implementation, so symbols new from the code are added in
  // source order. A declaration whose name already has a symbol from the model is paired with that
  // symbol, which is why the model's children have to be added first.
  void AddDelphiChildren() override {
    // The two sections have different classes, so both are cast to their common base to share one
    // list. Items and declarations are counted from 1.
    for (delphi::TDelphiDefinitionSection* part :
         {static_cast<delphi::TDelphiDefinitionSection*>(GetDelphiUnit()->GetInterfaceSection()),
          static_cast<delphi::TDelphiDefinitionSection*>(GetDelphiUnit()->GetImplementationSection())}) {
      for (int32_t i = 1; i <= part->Count(); ++i) {
        auto* section = dynamic_cast<delphi::TDelphiTypeSection*>(part->GetItem(i));
        // A section may also hold items that are not type sections, and these are passed over.
        if (section == nullptr) continue;
        for (int32_t j = 1; j <= section->Count(); ++j)
          if (auto* decl = dynamic_cast<delphi::TDelphiTypeDecl*>(section->GetItem(j)))
            TTypeSymbol::NewSymbolForDelphiType(decl, *this, Types);
      }
    }
  }
  // The answer is the token for EndChanges. It is true only if this call made the unit's file
  // current; with no parsed unit, or one that is current already, nothing is changed and nothing
  // may be undone later. In nested calls it is thus the outermost one that restores.
  bool BeginChanges() override {
    delphi::TDelphiUnit* unit = GetDelphiUnit();
    if (unit == nullptr || unit->IsCurrent()) return false;
    unit->SetCurrent();
    return true;
  }
  void EndChanges(bool token) override {
    // Restoring on a false token would take away a current file that another caller had set.
    if (token) GetDelphiUnit()->RestoreCurrent();
  }

  // The namespace operations a type asks of its unit.
  rose::Class GetRoseMemberClass() override { return rose::Class(); }
  rose::Module GetRoseModule() override { return GetModule(); }
  delphi::TDelphiValueName* AddField(const std::string&, const std::string&, core::TDelphiVisibility) override {
    return nullptr;
  }
  // A type's visibility in a unit is the section its declaration lies in, so it is read from the
  // source and not stored in the symbol.
  core::TDelphiVisibility GetMemberVisibility(delphi::TDelphiDefinition* item) override {
    return GetDelphiUnit()->ItemSection(item);
  }
  // Changing the visibility moves the declaration itself to the other section. This is how a class
  // with ImplementationAccess in the model ends up below the implementation keyword.
  void SetMemberVisibility(TSourceSymbol& member, core::TDelphiVisibility visibility) override {
    GetDelphiUnit()->MoveToSection(dynamic_cast<delphi::TDelphiDefinition*>(member.GetDelphiItem()), visibility);
  }
  bool HasMemberVisibility() override { return true; }

  // What the type symbols ask of their unit.
  void EnsureUnitCategory() override { context_.EnsureCategory(Model().RootCategory(), Name(), "Unit"); }
  rose::Category GetCategory() override { return context_.GetCategory(); }
  rose::Module GetModule() override { return GetRoseItem().As<rose::Module>(); }
  // Null for a unit symbol made without text, which is why BeginChanges tests for it.
  delphi::TDelphiUnit* GetDelphiUnit() const override { return dynamic_cast<delphi::TDelphiUnit*>(GetDelphiItem()); }
  symbols::TSymbolSet& TypeSet() override { return Types; }
  // Notes the name in call order for the tests and still passes the class on, so the diagram is
  // really updated.
  void AddClassToDiagram(const rose::Class& roseClass) override {
    shown.push_back(roseClass.Name());
    context_.AddClassToDiagram(roseClass);
  }
  // Only notes the request and leaves the uses clauses alone. The source texts the tests expect
  // therefore show no uses clause, even where a dependency asked for one.
  void AddUsedUnit(TSourceSymbol* usedUnit, bool inImplementation) override {
    used.push_back(usedUnit->Name() + (inImplementation ? " (implementation)" : " (interface)"));
  }

  // The design context's owner.
  std::string ContextDescription() const override { return Description(); }
  void CheckContextCategory(const rose::Category& category) const override { symbols::CheckRoseItem(*this, category); }
  // The symbol's own model item is the module; registering the category as well lets a lookup by
  // either item lead to this unit.
  void RegisterContextCategory(const rose::Category& category) override { RegisterRoseItem(this, category); }
  void UnregisterContextCategory(const rose::Category& category) override { UnregisterRoseItem(this, category); }

  symbols::TSymbolSet Types;
  std::vector<std::string> shown;
  std::vector<std::string> used;

 private:
  // Asked for anew at each use instead of being kept, so a unit symbol never holds on to a model
  // that has been replaced.
  static rose::Model Model() { return rose::theRoseApplication.CurrentModel(); }
  rose::TDesignContext context_;
};

// The unit Shapes: its category holds TA (a plain class) and TRec (a record); Other holds TOther
// and TGhost (a stereotype that is no kind's); "Deleted Items" holds TGone, still assigned to Shapes.
constexpr char kModel[] = R"({
  "logical": {"name": "Logical View",
    "categories": [
      {"name": "Shapes", "stereotype": "Unit", "classes": [
        {"id": "ta", "name": "TA", "doc": "The A.", "modules": ["shapes"],
         "dependencies": [{"name": "", "class": "tother"}, {"name": "", "class": "trec"}]},
        {"id": "trec", "name": "TRec", "stereotype": "record", "modules": ["shapes"]}]},
      {"name": "Other", "stereotype": "Unit", "classes": [{"id": "tother", "name": "TOther", "modules": ["other"]},
        {"id": "tghost", "name": "TGhost", "stereotype": "Gadget", "modules": ["other"]}]},
      {"name": "Deleted Items", "classes": [{"id": "tgone", "name": "TGone", "modules": ["shapes"]}]}]},
  "component": {"name": "Component View", "modules": [
    {"id": "shapes", "name": "Shapes", "stereotype": "Unit", "files": [{"path": "Shapes.pas"}],
     "classes": ["ta", "trec", "tgone"]},
    {"id": "other", "name": "Other", "stereotype": "Unit", "files": [{"path": "Other.pas"}],
     "classes": ["tother", "tghost"]}]}
})";

class TypeSymbolTest : public TSymbolTest {
 protected:
  void SetUp() override {
    TSymbolTest::SetUp();
    // The table belongs to the library objects that the base SetUp creates, so the rows can be
    // filled only after it. They must also be in place before Unit makes symbols, as the table
    // decides which class each symbol gets.
    symbols::theTypeSymbolClasses->SetSymbolClass(TTypeSymbolKind::Class, &TTestClassSymbol::Class());
    symbols::theTypeSymbolClasses->SetSymbolClass(TTypeSymbolKind::Record, &TTestRecordSymbol::Class());
    LoadModel(kModel);
  }
  void TearDown() override {
    // The unit symbols point into the parsed units without owning them, and their parent is the
    // root. So the symbols go first, then the parsed units, and only then the base fixture's root
    // and library.
    units.clear();
    parsed.clear();
    TSymbolTest::TearDown();
  }

  // A unit symbol under the root paired with the module of the name and, when text is given, with
  // that unit parsed from a file; its children are added from both sides, the model's first.
  TTestTypeUnit& Unit(const std::string& name, const std::string& text = "") {
    auto symbol = std::make_unique<TTestTypeUnit>(name);
    // The parent comes before the model item because registering an item goes through the root's
    // map, which the symbol reaches by its parent.
    symbol->SetParent(root.get());
    symbol->SetRoseItem(Model().RootSubsystem().Modules().GetFirst(name));
    if (!text.empty()) {
      parsed.push_back(ParseUnit(name + ".pas", text));
      symbol->SetDelphiItem(parsed.back().get());
    }
    symbol->AddRoseChildren();
    if (!text.empty()) {
      // Names of declarations are read from the current source file, so the parsed unit must be
      // current while its children are added.
      delphi::TCurrentSourceFile current(*parsed.back());
      symbol->AddDelphiChildren();
    }
    units.push_back(std::move(symbol));
    // The reference stays valid when later calls grow the vector, since the vector holds pointers
    // and the symbols do not move.
    return *units.back();
  }
  // Skips obsolete symbols because after a kind change the old symbol and its replacement stand in
  // the set under the same name. Throws when there is no match, so a caller never gets an empty
  // reference.
  static TTypeSymbol& Type(TTestTypeUnit& unit, const std::string& name) {
    for (TSourceSymbol* symbol : unit.Types)
      if (symbol->NameIs(name) && !symbol->IsObsolete()) return *symbols::SymbolAs<TTypeSymbol>(symbol);
    throw std::runtime_error("no type " + name);
  }
  rose::Class Cls(const std::string& path) { return Find(path).As<rose::Class>(); }
  // Gives the unit's text as edited in memory; nothing is written to disk.
  static std::string Written(delphi::TDelphiUnit& unit) {
    delphi::TCurrentSourceFile current(unit);
    return unit.GetSourceText();
  }
  // The unit written to its file and read again.
  std::unique_ptr<delphi::TDelphiCompilationUnit> SavedAndParsed(delphi::TDelphiUnit& unit) {
    {
      // Current only within this block, so that the earlier state is back before the parser opens
      // the file. The parse reads the saved bytes, not the tokens in memory.
      delphi::TCurrentSourceFile current(unit);
      unit.Save();
    }
    return parser::TDelphiParser::ParseFile(unit.GetFileName());
  }

  // Owns the units that the symbols below point to. Declared first, it is also destroyed last.
  std::vector<std::unique_ptr<delphi::TDelphiUnit>> parsed;
  std::vector<std::unique_ptr<TTestTypeUnit>> units;
};

// The order of the declarations must match the expected list in the test that uses them. TRaw
// gives its first value explicitly, which makes it a type of unknown kind, while the plain list of
// TEnum is an enumeration.
constexpr char kKinds[] =
    "unit Kinds;\ninterface\ntype\n"
    "  TClass = class end;\n  TRecord = record X: Integer; end;\n  TEnum = (eA, eB);\n  TRange = 1..9;\n"
    "  TArr = array[1..2] of Byte;\n  TAlias = Integer;\n  TDistinct = type Integer;\n  TBits = set of Byte;\n"
    "  TData = file of Byte;\n  PInt = ^Integer;\n  TMeta = class of TClass;\n  TProc = procedure;\n"
    "  TRaw = (rA = 1, rB);\n"
    "implementation\nend.\n";

// Closely related declarations must not fall together: TAlias and TDistinct both name Integer, but
// the word type in the second makes it NewTypeId instead of TypeId.
TEST_F(TypeSymbolTest, DeclarationsGetTheKindOfTheirExactTypeClass) {
  const std::unique_ptr<delphi::TDelphiUnit> unit = ParseUnit("Kinds.pas", kKinds);
  ASSERT_TRUE(unit);
  delphi::TCurrentSourceFile current(*unit);
  // One entry for each declaration of kKinds, in the same order.
  const TTypeSymbolKind expected[] = {
      TTypeSymbolKind::Class, TTypeSymbolKind::Record,    TTypeSymbolKind::Enum,  TTypeSymbolKind::Range,
      TTypeSymbolKind::Array, TTypeSymbolKind::TypeId,    TTypeSymbolKind::NewTypeId, TTypeSymbolKind::Set,
      TTypeSymbolKind::File,  TTypeSymbolKind::Pointer,   TTypeSymbolKind::ClassRef,  TTypeSymbolKind::ProcType,
      TTypeSymbolKind::UnknownType};
  // The unit's interface holds a single item, the type section, and items are counted from 1.
  auto* section = dynamic_cast<delphi::TDelphiDefinitionSection*>(unit->GetInterfaceSection()->GetItem(1));
  ASSERT_NE(section, nullptr);
  ASSERT_EQ(section->Count(), 13);
  for (int32_t i = 1; i <= 13; ++i) {
    auto* decl = dynamic_cast<delphi::TDelphiTypeDecl*>(section->GetItem(i));
    ASSERT_NE(decl, nullptr);
    // Declarations count from 1 and the array from 0, hence the shift: the third declaration,
    // TEnum, is checked against expected[2].
    EXPECT_EQ(TTypeSymbol::KindFromDelphiType(decl), expected[i - 1]) << decl->GetName();
  }
  // A missing declaration is no error and gives the unknown kind.
  EXPECT_EQ(TTypeSymbol::KindFromDelphiType(nullptr), TTypeSymbolKind::UnknownType);
}

TEST_F(TypeSymbolTest, StereotypesGiveKindsAndKindsTheirNamesAndSymbolClasses) {
  // The model writes the stereotype in lower case and the kind's name is "Record", so the match
  // does not depend on case.
  EXPECT_EQ(TTypeSymbol::KindFromRoseClass(Cls("Shapes::TRec")), TTypeSymbolKind::Record);   // "record"
  EXPECT_EQ(TTypeSymbol::KindFromRoseClass(Cls("Shapes::TA")), TTypeSymbolKind::Class);      // none
  EXPECT_EQ(TTypeSymbol::KindFromRoseClass(Cls("Other::TGhost")), TTypeSymbolKind::Class);  // no kind's word
  EXPECT_EQ(TTypeSymbol::KindName(TTypeSymbolKind::Class), "Class");
  EXPECT_EQ(TTypeSymbol::KindName(TTypeSymbolKind::UnknownType), "UnknownType");
  EXPECT_EQ(TTypeSymbol::KindName(TTypeSymbolKind::ProcType), "ProcType");

  EXPECT_EQ(&TTypeSymbol::SymbolClassForKind(TTypeSymbolKind::Record), &TTestRecordSymbol::Class());
  // The table's row for the unknown kind is empty; SymbolClassForKind fills the gap with
  // TUnknownTypeSymbol, so callers always get a class here. The Record row above is the one set in
  // SetUp.
  EXPECT_EQ(&TTypeSymbol::SymbolClassForKind(TTypeSymbolKind::UnknownType), &TUnknownTypeSymbol::Class());
  EXPECT_EQ(&TTypeSymbol::SymbolClassForKind(TTypeSymbolKind::Enum), &symbols::TEnumSymbol::Class());

  TTestTypeUnit& shapes = Unit("Shapes");
  // Here the table is used the other way round, from the class of a symbol back to its kind.
  EXPECT_EQ(Type(shapes, "TA").TypeKind(), TTypeSymbolKind::Class);
  EXPECT_EQ(Type(shapes, "TRec").TypeKind(), TTypeSymbolKind::Record);
  // A class symbol of a class in no row is a plain class.
  auto* derived = symbols::SymbolAs<TTypeSymbol>(TDerivedClassSymbol::Class().CreateChild("TD", shapes, shapes.Types));
  EXPECT_EQ(derived->TypeKind(), TTypeSymbolKind::Class);
}

// A plain TEST without the fixture, because the fixture's own library would already have created
// the tables and the first check needs them absent.
TEST(TypeSymbolClassesTest, TheLibraryMakesTheTablesBeforeTheModelUtilitiesWithEntryZeroEmpty) {
  EXPECT_EQ(symbols::theTypeSymbolClasses, nullptr);
  {
    symbols::TSymbolLibrary library;
    ASSERT_NE(symbols::theTypeSymbolClasses, nullptr);
    // UnknownType is entry zero and stays empty in both tables, so code that asks the tables
    // directly must be ready for null.
    EXPECT_EQ(symbols::theTypeSymbolClasses->SymbolClass(TTypeSymbolKind::UnknownType), nullptr);
    EXPECT_EQ(symbols::theTypeSymbolClasses->DelphiTypeClass(TTypeSymbolKind::UnknownType), nullptr);
    EXPECT_EQ(*symbols::theTypeSymbolClasses->DelphiTypeClass(TTypeSymbolKind::Pointer),
              typeid(delphi::TDelphiPointerType));
    EXPECT_NE(rose::theRoseUtilities, nullptr);
  }
  // The tables go with the library, and the global pointer is reset to null with them.
  EXPECT_EQ(symbols::theTypeSymbolClasses, nullptr);
  // The objects of the layer above come after the core's and before the model utilities.
  bool coreFirst = false;
  bool utilitiesLater = false;
  {
    // The library runs the callback while it is being constructed, so the flags catch the state at
    // that moment: the core's objects exist and the model utilities do not yet. The callback has
    // nothing to keep alive and returns an empty pointer.
    rose::TRoseLibrary library([&] {
      coreFirst = core::theEventLog != nullptr && core::theDelphiUtilities != nullptr;
      utilitiesLater = rose::theRoseUtilities == nullptr;
      return std::shared_ptr<void>();
    });
  }
  EXPECT_TRUE(coreFirst);
  EXPECT_TRUE(utilitiesLater);
}

TEST_F(TypeSymbolTest, TheModulesClassesGetSymbolsOfTheirKindsExceptInDeletedItems) {
  TTestTypeUnit& shapes = Unit("Shapes");
  std::vector<std::string> made;
  for (TSourceSymbol* symbol : shapes.Types) made.push_back(symbol->Name() + " " + symbol->ClassName());
  // TGone is missing from the list although the module still names it among its classes.
  EXPECT_EQ(made, (std::vector<std::string>{"TA TTestClassSymbol", "TRec TTestRecordSymbol"}));
  TTestTypeUnit& other = Unit("Other");
  EXPECT_STREQ(Type(other, "TGhost").ClassName(), "TTestClassSymbol");
  // Asked for directly, a class in Deleted Items gives null, and the set keeps its two symbols.
  EXPECT_EQ(TTypeSymbol::NewSymbolForRoseClass(Cls("Deleted Items::TGone"), shapes, shapes.Types), nullptr);
  EXPECT_EQ(shapes.Types.Count(), 2);
  // The map leads from each class to its symbol.
  EXPECT_EQ(root->FindSymbolForRoseItem(Cls("Shapes::TRec")), &Type(shapes, "TRec"));
}

// TA and TRec have classes in kModel, while TNew and TRaw exist in the code alone and in the
// implementation section. One run thus covers updating existing classes as well as making new
// ones.
constexpr char kShapes[] =
    "unit Shapes;\n\ninterface\n\ntype\n  // The A.\n  TA = class end;\n\n  TRec = record X: Integer; end;\n\n"
    "implementation\n\ntype\n  TNew = record Y: Byte; end;\n  TRaw = (rA = 1, rB);\n\nend.\n";

TEST_F(TypeSymbolTest, ReverseEngineeringGivesEachClassItsStereotypeExportControlAndModule) {
  TTestTypeUnit& shapes = Unit("Shapes", kShapes);
  shapes.ReverseEngineerSymbol();
  // Checked first, so that a logged failure is reported before the comparisons that it would
  // upset.
  EXPECT_EQ(Logged("error"), std::vector<std::string>{});
  struct Case {
    const char* path;
    const char* stereotype;
    const char* exportControl;
  };
  const Case cases[] = {
      {"Shapes::TA", "", "PublicAccess"},
      {"Shapes::TRec", "record", "PublicAccess"},  // the stereotype the modeller wrote stays
      {"Shapes::TNew", "Record", "ImplementationAccess"},
      {"Shapes::TRaw", "UnknownType", "ImplementationAccess"},
  };
  for (const Case& c : cases) {
    const rose::Class cls = Cls(c.path);
    ASSERT_TRUE(cls) << c.path;
    // TA keeps an empty stereotype, since a class without one already counts as kind Class. TRec
    // keeps its lower-case "record" because that word already gives the right kind, whereas the
    // new class TNew gets the kind's name "Record".
    EXPECT_EQ(cls.Stereotype(), c.stereotype) << c.path;
    EXPECT_EQ(cls.ExportControl().Name(), c.exportControl) << c.path;
    // TA and TRec were assigned to Shapes before the run, so a count of one also shows that they
    // were not assigned a second time.
    EXPECT_EQ(cls.GetAssignedModules().Count(), 1) << c.path;
    EXPECT_EQ(cls.GetAssignedModules().GetAt(1).Name(), "Shapes") << c.path;
  }
  EXPECT_EQ(Cls("Shapes::TA").Documentation(), "The A.");
  // Each class is put on the diagram once, in the order of the declarations, with the interface
  // before the implementation.
  EXPECT_EQ(shapes.shown, (std::vector<std::string>{"TA", "TRec", "TNew", "TRaw"}));
  EXPECT_FALSE(Type(shapes, "TA").GetDiffers());
}

TEST_F(TypeSymbolTest, AKindChangedInTheCodeMovesTheOldClassAwayAndMakesOneOfTheNewKind) {
  TTestTypeUnit& shapes =
      Unit("Shapes", "unit Shapes;\ninterface\ntype\n  TA = record end;\n  TRec = record end;\nimplementation\nend.\n");
  // The reference is used again after the run. That works because the replaced symbol is marked
  // obsolete and stays alive.
  TTypeSymbol& old = Type(shapes, "TA");
  EXPECT_TRUE(old.GetDiffers());  // a class in the model, a record in the code
  EXPECT_STREQ(old.ClassName(), "TTestClassSymbol");
  shapes.ReverseEngineerSymbol();
  // TRec is a record on both sides and gives no warning; both lines are about TA.
  EXPECT_EQ(Logged("warning"),
            (std::vector<std::string>{"Shapes.TA: Class type being changed to a type of Record",
                                      "Class \"TA\" moved to Deleted Items Category"}));
  EXPECT_TRUE(old.IsObsolete());
  // Type passes over the obsolete symbol, so the same name now leads to the replacement.
  TTypeSymbol& now = Type(shapes, "TA");
  EXPECT_STREQ(now.ClassName(), "TTestRecordSymbol");
  EXPECT_EQ(now.GetRoseClass().Stereotype(), "Record");
  EXPECT_EQ(now.GetRoseClass().ParentCategory().Name(), "Shapes");
  // The old class is kept under Deleted Items in a category named after its unit, so its origin
  // can still be told there.
  EXPECT_TRUE(Cls("Deleted Items::Shapes::TA"));
  // The map has to follow the change as well: the new class leads to the new symbol.
  EXPECT_EQ(root->FindSymbolForRoseItem(now.GetRoseClass()), &now);
}

TEST_F(TypeSymbolTest, AKindChangedInTheModelPutsADeclarationOfTheNewKindAfterTheWrappedOldOne) {
  TTestTypeUnit& shapes =
      Unit("Shapes", "unit Shapes;\ninterface\ntype\n  TA = class end;\n  TRec = record end;\nimplementation\nend.\n");
  // The code still declares TA as a class, so this stereotype alone makes the kinds differ.
  Cls("Shapes::TA").SetStereotype("Record");
  // kModel documents TA. Without this line the forward run would write that comment above the
  // declaration, and the expected text would need it too.
  Cls("Shapes::TA").SetDocumentation("");
  shapes.ForwardEngineerSymbol();
  EXPECT_EQ(Logged("warning"), (std::vector<std::string>{"Shapes.TA: Class type being changed to a type of Record"}));
  // The old declaration stays in the file but is switched off by the condition, and the new one
  // follows it within the same type section. TRec needs no change and keeps its layout.
  EXPECT_EQ(Written(*parsed.back()),
            "unit Shapes;\ninterface\ntype\n{$IFDEF DELETED}\n  TA = class end;\n{$ENDIF}\n  TA = record\n      end;\n"
            "  TRec = record end;\nimplementation\nend.\n");
  EXPECT_STREQ(Type(shapes, "TA").ClassName(), "TTestRecordSymbol");
  // The name TA now occurs twice in the file, but the first declaration lies in the inactive part,
  // so the parser meets only one.
  EXPECT_TRUE(SavedAndParsed(*parsed.back()));
}

TEST_F(TypeSymbolTest, ForwardEngineeringWritesTheHeaderAndAsksForTheUnitsOfDependencies) {
  // Other is needed only for its symbol of TOther: a dependency leads from the class to its symbol
  // and from there to the unit to be used.
  TTestTypeUnit& other = Unit("Other");
  TTestTypeUnit& shapes = Unit("Shapes", "unit Shapes;\ninterface\nimplementation\nend.\n");
  // Sends TRec to the implementation section, so that one run creates a declaration in each
  // section.
  Cls("Shapes::TRec").ExportControl().SetName("ImplementationAccess");
  shapes.ForwardEngineerSymbol();
  EXPECT_EQ(Logged("error"), std::vector<std::string>{});
  // Both sections start out empty, so each new declaration brings its own type keyword, and only
  // TA has documentation to write above it.
  EXPECT_EQ(Written(*parsed.back()),
            "unit Shapes;\ninterface\n\n// The A.\ntype TA = class\npublic\nend;\nimplementation\n\ntype TRec = record\n      end;\n"
            "end.\n");
  // TA depends on TOther of the unit Other and on TRec of its own unit.
  EXPECT_EQ(shapes.used, (std::vector<std::string>{"Other (implementation)"}));
  EXPECT_TRUE(other.used.empty());
}

TEST_F(TypeSymbolTest, TheHeaderFromTheModelRenamesDocumentsAndMovesTheDeclaration) {
  // The code spells the name Ta and the model TA. The two must still be paired as one type, or the
  // run would add a second declaration instead of renaming this one.
  TTestTypeUnit& shapes = Unit("Shapes",
                               "unit Shapes;\ninterface\ntype\n  Ta = class end;\n  TRec = record end;\n"
                               "implementation\nend.\n");
  Cls("Shapes::TA").ExportControl().SetName("ImplementationAccess");
  Cls("Shapes::TRec").SetDocumentation("Plain data.");
  shapes.ForwardEngineerSymbol();
  EXPECT_EQ(Logged("error"), std::vector<std::string>{});
  const std::string text = Written(*parsed.back());
  // The name as the model spells it, the documentation above the declaration, TA in the
  // implementation section.
  const std::size_t implementation = text.find("implementation");
  EXPECT_LT(text.find("TRec"), implementation) << text;
  EXPECT_NE(text.find("Plain data."), std::string::npos) << text;
  EXPECT_GT(text.find("TA = class"), implementation) << text;
  // The old spelling must be gone altogether, which shows that the declaration was renamed and
  // moved, not copied.
  EXPECT_EQ(text.find("Ta ="), std::string::npos) << text;
  EXPECT_TRUE(SavedAndParsed(*parsed.back()));
}

TEST_F(TypeSymbolTest, ATypeOfUnknownKindIsShownAndReverseEngineeredButNeverEdited) {
  TTestTypeUnit& shapes = Unit("Shapes",
                               "unit Shapes;\ninterface\ntype\n  TA = class end;\n  TRec = record end;\n"
                               "  TRaw = (rA = 1, rB);\nimplementation\nend.\n");
  TTypeSymbol& raw = Type(shapes, "TRaw");
  EXPECT_STREQ(raw.ClassName(), "TUnknownTypeSymbol");
  EXPECT_EQ(raw.TypeKind(), TTypeSymbolKind::UnknownType);
  // Removes the one difference a forward run would write into TA, so that the text can be compared
  // unchanged below.
  Cls("Shapes::TA").SetDocumentation("");
  shapes.ReverseEngineerSymbol();
  EXPECT_EQ(Cls("Shapes::TRaw").Stereotype(), "UnknownType");
  // Drops what the reverse run logged, leaving only the forward run's messages to be checked.
  display.lines.clear();
  const std::string before = Written(*parsed.back());
  shapes.ForwardEngineerSymbol();
  // The run refuses to edit TRaw and says so in a warning. TA and TRec already agree with the
  // model and log nothing.
  EXPECT_EQ(Logged("warning"), (std::vector<std::string>{"Shapes.TRaw: UnknownType type updates not implemented"}));
  EXPECT_EQ(Written(*parsed.back()), before);

  // Without a declaration the preview names the kind.
  auto* lone = symbols::SymbolAs<TTypeSymbol>(TUnknownTypeSymbol::Class().CreateChild("TFoo", shapes, shapes.Types));
  // The symbol was made by name only, so there is no source text to show and the preview falls
  // back to the kind's name.
  EXPECT_EQ(lone->PreviewText(), "type TFoo = <Unknown UnknownType Type>");
  // No type can be built for an unknown kind, so a call that gets this far is treated as an
  // internal error and raises.
  EXPECT_EQ(MessageOf([&] { lone->NewTypeDef(); }),
            "Internal Error: TUnknownTypeSymbol: NewTypeDef should not be called");
}

// Both types share one type keyword, so what may be commented out depends on whether the other
// type is still active.
constexpr char kTwoTypes[] =
    "unit Shapes;\n\ninterface\n\ntype\n  TA = class end;\n  TB = class end;\n\nimplementation\n\nend.\n";

TEST_F(TypeSymbolTest, OfTwoTypesOfASectionOneIsCommentedOutAlone) {
  TTestTypeUnit& shapes = Unit("Shapes", kTwoTypes);
  {
    delphi::TCurrentSourceFile current(*parsed.back());
    // With its model class taken away, TA is left with the declaration alone, and marking it
    // obsolete then comments that declaration out.
    Type(shapes, "TA").SetRoseClass(rose::Class());
    Type(shapes, "TA").MarkObsolete();
  }
  // The type keyword stays outside the condition because TB still needs it.
  EXPECT_EQ(Written(*parsed.back()),
            "unit Shapes;\n\ninterface\n\ntype\n{$IFDEF DELETED}\n  TA = class end;\n{$ENDIF}\n  TB = class end;\n\n"
            "implementation\n\nend.\n");
  EXPECT_EQ(Logged("warning"), (std::vector<std::string>{"Delphi item commented out: Shapes.TA"}));
}

TEST_F(TypeSymbolTest, DeletingBothTypesOfASectionInOneRunWrapsTheSectionWithItsKeywordAndTheFileParsesAgain) {
  // Neither class is in the model: the forward run comments both out.
  for (const char* path : {"Shapes::TA", "Shapes::TRec"})
    plat::rosehost::testing::DeleteFromModel(*HostModel().FindClasses(std::string("Logical View::") + path).at(0));
  TTestTypeUnit& shapes = Unit("Shapes", kTwoTypes);
  shapes.ForwardEngineerSymbol();
  // TA goes first and is wrapped alone, as in the test above. With TB no active type is left, so
  // the second condition takes in the whole section, keyword and TA's wrapper included. A type
  // keyword with nothing active after it would not parse.
  EXPECT_EQ(Written(*parsed.back()),
            "unit Shapes;\n\ninterface\n\n{$IFDEF DELETED}\ntype\n{$IFDEF DELETED}\n  TA = class end;\n{$ENDIF}\n"
            "  TB = class end;\n{$ENDIF}\n\nimplementation\n\nend.\n");
  // Reading the saved file back shows that the nested conditions are balanced and that the unit is
  // valid with its section switched off.
  const std::unique_ptr<delphi::TDelphiCompilationUnit> again = SavedAndParsed(*parsed.back());
  ASSERT_TRUE(again);
  EXPECT_EQ(Logged("error"), std::vector<std::string>{});
}

}  // namespace
}  // namespace tw::test
