// Symbols, symbol sets and class descriptors: finding, creating, naming and pairing children, the
// lookups by name, the differs flag, obsolete symbols and deleted model items.

#include <gtest/gtest.h>

#include "delphi/Names.h"
#include "platform/rosehost/HostTesting.h"
#include "rose/RoseUtilities.h"
#include "symbols/SourceSymbol.h"
#include "symbols/SymbolSet.h"
#include "tests/support/ExceptionMessage.h"
#include "tests/symbols/SymbolTestSupport.h"

namespace tw::test {
namespace {

using symbols::TSymbolState;

// The caller owns the name. Where a test passes Dotted(...).get(), the temporary lives until the
// end of that full expression, so the pointer must not be kept longer.
std::unique_ptr<delphi::TDelphiQualifiedName> Dotted(const std::string& text) {
  return delphi::TDelphiQualifiedName::CreateFromText(text);
}

// Names come in set order, so a comparison with this list checks the order of the children as well
// as their names.
std::vector<std::string> NamesOf(const TSymbolSet& set) {
  std::vector<std::string> names;
  for (TSourceSymbol* symbol : set) names.push_back(symbol->Name());
  return names;
}

class SymbolSetTest : public TSymbolTest {};

// Position 2 holds the leaf "Beta" and position 3 the TTestSymbol "beta". The two names are equal
// when case is ignored, so the class asked for and the state decide which one a lookup answers.
TEST_F(SymbolSetTest, ASetIsOneBasedOwnsItsSymbolsAndFindsByNameClassAndState) {
  TSymbolSet& set = root->Children;
  TTestSymbol* a = AddChild(*root, set, "Alpha");
  AddChild<TTestLeaf>(*root, set, "Beta");
  TTestSymbol* beta = AddChild(*root, set, "beta");
  EXPECT_EQ(set.GetItem(1), a);
  EXPECT_EQ(MessageOf([&] { set.GetItem(0); }), "Internal Error: TSymbolSet: index out of range: 0");
  EXPECT_EQ(MessageOf([&] { set.GetItem(4); }), "Internal Error: TSymbolSet: index out of range: 4");
  EXPECT_EQ(set.FindByName("BETA", TTestSymbol::Class()), beta) << "the leaf is not a TTestSymbol";
  EXPECT_EQ(set.FindByName("BETA", TSourceSymbol::Class()), set.GetItem(2)) << "any class: the first";
  set.GetItem(2)->SetState(TSymbolState::Obsolete);
  EXPECT_EQ(set.FindByName("beta", TSourceSymbol::Class()), beta) << "obsolete symbols are skipped";
  beta->SetState(TSymbolState::CreatedInThisPass);
  EXPECT_EQ(set.FindByName("beta", TSourceSymbol::Class()), beta) << "symbols created in this pass are found";
  // The set frees Alpha here, so the pointer a is dead from now on, and the later symbols move up
  // by one position.
  set.Delete(1);
  EXPECT_EQ(NamesOf(set), (std::vector<std::string>{"Beta", "beta"}));
  set.Clear();
  EXPECT_EQ(set.Count(), 0);
}

// Positions run on from one set to the next, and an empty set takes up none. Position 5 passes the
// two symbols of the first set and becomes position 3 of the last one, c3. Six symbols in all make
// 7 the first position out of range.
TEST_F(SymbolSetTest, SeveralSetsAnswerAsOneList) {
  TSymbolSet first, empty, third;
  for (const char* name : {"a1", "a2"}) AddChild(*root, first, name);
  for (const char* name : {"c1", "c2", "c3", "c4"}) AddChild(*root, third, name);
  EXPECT_EQ(TSymbolSet::TotalCount({&first, &empty, &third}), 6);
  EXPECT_EQ(TSymbolSet::GetNthItem(5, {&first, &empty, &third})->Name(), "c3");
  EXPECT_EQ(TSymbolSet::GetNthItem(1, {&first, &empty, &third})->Name(), "a1");
  EXPECT_EQ(MessageOf([&] { TSymbolSet::GetNthItem(7, {&first, &empty, &third}); }),
            "Internal Error: TSymbolSet.GetNthItem: index out of range: 7");
}

// TTestUnit descends from TTestSymbol, and that from TNamespaceSymbol, while TTestLeaf hangs
// directly below TSourceSymbol. IsInstance accepts any ancestor class and answers false for null;
// IsExactInstance accepts only the symbol's own class.
TEST_F(SymbolSetTest, TheClassDescriptorAnswersInstanceTestsAndMakesSymbolsOfItsClass) {
  TTestUnit* unit = AddChild<TTestUnit>(*root, root->Children, "U");
  EXPECT_TRUE(TTestSymbol::Class().IsInstance(unit));
  EXPECT_TRUE(symbols::TNamespaceSymbol::Class().IsInstance(unit));
  EXPECT_FALSE(TTestLeaf::Class().IsInstance(unit));
  EXPECT_FALSE(TTestSymbol::Class().IsExactInstance(unit)) << "packages ask for the exact class";
  EXPECT_TRUE(TTestUnit::Class().IsExactInstance(unit));
  EXPECT_FALSE(TTestSymbol::Class().IsInstance(nullptr));
  EXPECT_EQ(std::string(unit->ClassName()), "TTestUnit");
  EXPECT_EQ(MessageOf([] { symbols::TNamespaceSymbol::Class().Make("N"); }),
            "Internal Error: TNamespaceSymbol: an abstract symbol class makes no symbols");
  // The qualified call bypasses any override and reaches the base ChildAt. The message still names
  // the real class of the symbol, TTestUnit.
  EXPECT_EQ(MessageOf([&] { unit->TSourceSymbol::ChildAt(1); }),
            "Internal Error: TTestUnit: ChildAt: there are no children!");
  // Without a symbol the message has no class name in front of the text.
  EXPECT_EQ(MessageOf([] { symbols::SymbolCheck(nullptr, false, "text"); }), "Internal Error: text");
}

// ---- naming and pairing

constexpr const char* kThreeXModel = R"({"logical": {"name": "Logical View", "id": "0000000000A0",
  "classes": [{"id": "0000000000C1", "name": "TA", "attributes": [
    {"id": "000000000011", "name": "x"}, {"id": "000000000012", "name": "X"}, {"id": "000000000013", "name": "x"}]}]}})";

// Names are compared without case. The first x keeps its name and X becomes X2. The last x cannot
// become x2, because that equals X2 without case, so it takes x3.
TEST_F(SymbolSetTest, ModelNamesAreMadeUniqueAndTheModelItemsRenamed) {
  LoadModel(kThreeXModel);
  TTestSymbol* cls = AddChild(*root, root->Children, "TA");
  cls->AttachRoseItem(Find("TA"));
  EXPECT_EQ(NamesOf(cls->Children), (std::vector<std::string>{"x", "X2", "x3"}));
  const rose::Class model = Find("TA").As<rose::Class>();
  std::vector<std::string> modelNames;
  // The attributes are read again from the model, which shows that the new names were written
  // there and not only to the symbols.
  for (const rose::Attribute& attribute : model.Attributes()) modelNames.push_back(attribute.Name());
  EXPECT_EQ(modelNames, (std::vector<std::string>{"x", "X2", "x3"}));
  EXPECT_EQ(Logged("warning").size(), 2u) << "each rename is reported";
  // Keys come from ids and not from names, so a rename does not lose the entry in the map.
  for (TSourceSymbol* child : cls->Children) EXPECT_EQ(root->FindSymbolForRoseItem(child->GetRoseItem()), child);
}

// TTestPackage is described with a false last argument, so its symbols take the model name as it
// stands. A second package of the same name then cannot get a number: it meets the first symbol,
// is logged as a duplicate and stays unpaired.
TEST_F(SymbolSetTest, ClassesThatKeepModelNamesNeitherRenameNorMakeUnique) {
  LoadModel(R"({"logical": {"name": "Logical View", "id": "0000000000A0",
    "categories": [{"id": "0000000000B1", "name": "My Pkg"}, {"id": "0000000000B2", "name": "Other",
      "categories": [{"id": "0000000000B3", "name": "my pkg"}]}]}})");
  EXPECT_FALSE(TTestPackage::Class().DerivesDelphiName());
  EXPECT_TRUE(TTestSymbol::Class().DerivesDelphiName());
  // The two packages lie in different categories of the model, and both are put into
  // root->Children on purpose so that their names meet.
  TSourceSymbol* first = TTestPackage::Class().AddRoseChild(Find("My Pkg"), *root, root->Children, "");
  TSourceSymbol* second = TTestPackage::Class().AddRoseChild(Find("Other::my pkg"), *root, root->Children, "");
  EXPECT_EQ(first, second) << "the same name meets the same symbol";
  EXPECT_EQ(NamesOf(root->Children), (std::vector<std::string>{"My Pkg"}));
  EXPECT_TRUE(first->GetRoseItem().Is(Find("My Pkg")));
  EXPECT_EQ(Find("Other::my pkg").Name(), "my pkg") << "not renamed";
  EXPECT_EQ(Logged("error"), (std::vector<std::string>{"Duplicate symbol: My Pkg"}));
  EXPECT_EQ(Logged("warning"), std::vector<std::string>{});
}

// Only a child that already has a model item makes a name taken. A child known from Delphi alone
// leaves it free, or the two sides of one declaration would never be paired.
TEST_F(SymbolSetTest, AChildWithoutModelItemDoesNotBlockAName) {
  LoadModel(kThreeXModel);
  TTestSymbol* cls = AddChild(*root, root->Children, "TA");
  TTestSymbol* delphiOnly = AddChild(*cls, cls->Children, "X");
  EXPECT_EQ(cls->MakeUniqueName("x", ""), "x") << "the new model item is paired with it";
  delphiOnly->SetName("Sizes");
  // The name looked up is "Size" plus "s", which matches "Sizes", but that child still has no
  // model item, so nothing is changed.
  EXPECT_EQ(cls->MakeUniqueName("Size", "s"), "Size") << "the suffix takes part in the lookup";
  delphiOnly->AssignRoseItem(Find("TA::x"));
  // Now "Sizes" is taken, so the next try is "Size2", looked up as "Size2s". The answer leaves the
  // suffix out.
  EXPECT_EQ(cls->MakeUniqueName("Size", "s"), "Size2");
}

constexpr const char* kSizeModel = R"({"logical": {"name": "Logical View", "id": "0000000000A0",
  "classes": [{"id": "0000000000C1", "name": "U", "attributes": [{"id": "000000000011", "name": "Size"}]}]}})";

// The model side comes first, so the symbol keeps the spelling "Size". The variable size is paired
// with it, and SIZE then finds a symbol that already has a Delphi item: it is logged and makes no
// child of its own.
TEST_F(SymbolSetTest, ChildrenOfBothSidesMeetIgnoringCaseAndADuplicateKeepsTheFirstPairing) {
  LoadModel(kSizeModel);
  auto file = ParseUnit("U.pas", "unit U;\ninterface\nvar\n  size: Integer;\nvar\n  SIZE: Integer;\n"
                                 "  Other: Integer;\nimplementation\nend.\n");
  ASSERT_NE(file, nullptr);
  TTestUnit* unit = AddChild<TTestUnit>(*root, root->Children, "U");
  unit->AttachRoseItem(Find("U"));
  {
    // The file is current only for the attachment. The scope ends before the names are checked,
    // which is what the last check of this test relies on.
    delphi::TCurrentSourceFile current(*file);
    unit->AttachDelphiItem(file.get());
  }
  EXPECT_EQ(NamesOf(unit->Children), (std::vector<std::string>{"Size", "Other"}));
  TSourceSymbol* size = unit->Children.GetItem(1);
  EXPECT_EQ(size->GetDelphiItem()->GetName(), "size") << "the first Delphi item stays paired";
  EXPECT_TRUE(size->GetRoseItem().Is(Find("U::Size")));
  EXPECT_EQ(Logged("error"), (std::vector<std::string>{"Duplicate symbol: U.Size"}));
  EXPECT_EQ(unit->Children.GetItem(2)->GetDelphiItem()->GetName(), "Other")
      << "the name token reads without its file once attached";
}

// The second item is a class and the symbol stands for an attribute, but that plays no part: the
// existing pairing alone makes the attachment a logged duplicate, and no exception is raised.
TEST_F(SymbolSetTest, ASecondModelItemForAPairedSymbolIsADuplicate) {
  LoadModel(kSizeModel);
  TTestSymbol* cls = AddChild(*root, root->Children, "U");
  cls->AttachRoseItem(Find("U"));
  TSourceSymbol* size = cls->Children.GetItem(1);
  size->AttachRoseItem(Find("U"));
  EXPECT_TRUE(size->GetRoseItem().Is(Find("U::Size")));
  EXPECT_EQ(Logged("error"), (std::vector<std::string>{"Duplicate symbol: U.Size"}));
}

TEST_F(SymbolSetTest, ASymbolForAnItemPairedAlreadyIsNotCreatedAgain) {
  LoadModel(kSizeModel);
  TTestSymbol* cls = AddChild(*root, root->Children, "U");
  // cls bears the same name but was never paired, so it does not prevent the creation.
  TSourceSymbol* made = TTestSymbol::Class().CreateForRoseItem(Find("U"), *root, root->Children);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetState(), TSymbolState::CreatedInThisPass);
  EXPECT_EQ(made->Name(), "U");
  // From here on the item has a symbol. Asked again, CreateForRoseItem answers null and adds
  // nothing, so root keeps two children, cls and made.
  made->SetRoseItem(Find("U"));
  EXPECT_EQ(TTestSymbol::Class().CreateForRoseItem(Find("U"), *root, root->Children), nullptr);
  EXPECT_EQ(root->Children.Count(), 2);
  EXPECT_EQ(cls->FindByQualifiedName(Dotted("U").get()), cls) << "lenient lookups skip created symbols";
}

// The unit is named TA because script keys begin with the symbol's name. Both kinds of exception,
// EObsoleteSymbol and the plain one, must be caught while children are added and logged together
// with the step that failed.
TEST_F(SymbolSetTest, AFailureWhileChildrenOfANewItemAreAddedIsLoggedAndThePairingStays) {
  LoadModel(kThreeXModel);
  auto file = ParseUnit("U.pas", "unit U;\ninterface\nvar\n  A: Integer;\nimplementation\nend.\n");
  ASSERT_NE(file, nullptr);
  TTestUnit* unit = AddChild<TTestUnit>(*root, root->Children, "TA");
  // Failures have to be in the script before the attachments, since attaching an item is what
  // calls these steps.
  root->Script.failures["TA.AddRoseChildren"] = "obsolete:gone";
  root->Script.failures["TA.AddDelphiChildren"] = "bad";
  unit->AttachRoseItem(Find("TA"));
  {
    delphi::TCurrentSourceFile current(*file);
    unit->AttachDelphiItem(file.get());
  }
  EXPECT_EQ(Logged("error"),
            (std::vector<std::string>{"gone|while adding rose children of TA", "bad|while adding delphi children of TA"}));
  EXPECT_TRUE(unit->GetRoseItem().Is(Find("TA")));
  EXPECT_EQ(unit->GetDelphiItem(), file.get());
}

// ---- lookups

TEST_F(SymbolSetTest, FindByQualifiedNameSkipsPartsThatMatchNothing) {
  TTestSymbol* a = AddChild(*root, root->Children, "A");
  TTestSymbol* c = AddChild(*a, a->Children, "C");
  AddChild(*c, c->Children, "D");
  struct Case {
    const char* name;
    TSourceSymbol* expected;
  };
  // The search starts at the root even though c is asked. For "A.Missing.C" it finds A, passes
  // over Missing and finds C below A; for "A.C.Z" it ends at C, the deepest match. With no match
  // at all the root itself is the answer, never null.
  const Case cases[] = {{"", root.get()}, {"X.Y", root.get()}, {"A.Missing.C", c}, {"Pkg.a.c", c}, {"A.C.Z", c}};
  for (const Case& k : cases) {
    auto name = Dotted(k.name);
    // An empty text stands for a null name pointer here.
    EXPECT_EQ(c->FindByQualifiedName(k.name[0] == '\0' ? nullptr : name.get()), k.expected) << k.name;
  }
  EXPECT_EQ(root->FindByQualifiedName(Dotted("A").get()), a);
}

// From S the part U is first met as the leaf in X, which cannot hold a further part, so the search
// goes on to the U below the root and finds T there. Once the first part is settled, the rest must
// be found below it.
TEST_F(SymbolSetTest, FindQualifiedSeeksTheFirstPartOutwardAndTheRestAmongChildren) {
  // root: U (namespace) { T }, X { U (leaf), T, S }
  TTestSymbol* u = AddChild(*root, root->Children, "U");
  TTestSymbol* t = AddChild(*u, u->Children, "T");
  TTestSymbol* x = AddChild(*root, root->Children, "X");
  AddChild<TTestLeaf>(*x, x->Children, "U");
  TTestSymbol* nearT = AddChild(*x, x->Children, "T");
  TTestSymbol* s = AddChild(*x, x->Children, "S");
  EXPECT_EQ(s->FindQualified(Dotted("U.T").get(), TSourceSymbol::Class()), t)
      << "the leaf U is no namespace; T is not sought outward";
  // Both U and X have a T; the one in X is nearer to S and wins.
  EXPECT_EQ(s->FindQualified(Dotted("T").get(), TSourceSymbol::Class()), nearT);
  EXPECT_EQ(s->FindQualified(Dotted("X.S").get(), TSourceSymbol::Class()), s) << "from the root when nothing fits";
  // Nothing is passed over here, unlike in FindByQualifiedName: a missing last part gives null and
  // not the symbol reached so far.
  EXPECT_EQ(s->FindQualified(Dotted("U.T.Q").get(), TSourceSymbol::Class()), nullptr);
  EXPECT_EQ(s->FindQualified(nullptr, TSourceSymbol::Class()), nullptr);
  EXPECT_EQ(s->FindQualified(Dotted("U.T").get(), TTestLeaf::Class()), nullptr) << "the last part has the class asked";
}

// The root adds nothing to a path. Its own path is therefore empty, and a symbol three levels down
// has exactly three parts.
TEST_F(SymbolSetTest, PathsAndDescriptionsRunFromBelowTheRoot) {
  TTestSymbol* u = AddChild(*root, root->Children, "U");
  TTestSymbol* t = AddChild(*u, u->Children, "T");
  TTestSymbol* m = AddChild(*t, t->Children, "M");
  EXPECT_EQ(m->Description(), "U.T.M");
  EXPECT_EQ(m->RosePathName(), "U::T::M");
  EXPECT_EQ(m->TreePath()->GetText(), "U.T.M");
  EXPECT_EQ(root->TreePath()->ItemCount(), 0);
  EXPECT_EQ(root->RosePathName(), "");
  EXPECT_EQ(m->Root(), root.get());
  EXPECT_EQ(m->DelphiName(), "M");
}

// ---- differs, obsolete symbols, deleted items

TEST_F(SymbolSetTest, DiffersComparesNamesWithoutCaseAndDocumentationExactly) {
  LoadModel(R"({"logical": {"name": "Logical View", "id": "0000000000A0",
    "classes": [{"id": "0000000000C1", "name": "U", "attributes": [
      {"id": "000000000011", "name": "SIZE", "doc": "The size"},
      {"id": "000000000012", "name": "Width", "doc": "The width"},
      {"id": "000000000013", "name": "Height", "doc": "The height"}]}]}})");
  auto file = ParseUnit("U.pas", "unit U;\ninterface\nvar\n  // The size\n  Size: Integer;\n"
                                 "  // The Width\n  Width: Integer;\n  // The height\n  Depth: Integer;\n"
                                 "implementation\nend.\n");
  ASSERT_NE(file, nullptr);
  TTestUnit* unit = AddChild<TTestUnit>(*root, root->Children, "U");
  unit->AttachRoseItem(Find("U"));
  // With no inner scope the file stays current until the test ends, so also while the differs
  // flags are checked.
  delphi::TCurrentSourceFile current(*file);
  unit->AttachDelphiItem(file.get());
  // Children from the model come first, and a Delphi item that matches none is added at the end.
  // Depth has the same documentation as Height but another name, so the two are not paired and
  // each lacks one side.
  ASSERT_EQ(NamesOf(unit->Children), (std::vector<std::string>{"SIZE", "Width", "Height", "Depth"}));
  EXPECT_FALSE(unit->Children.GetItem(1)->GetDiffers()) << "a name differing in case only";
  EXPECT_TRUE(unit->Children.GetItem(2)->GetDiffers()) << "documentation differing in one letter's case";
  EXPECT_TRUE(unit->Children.GetItem(3)->GetDiffers()) << "no Delphi side";
  EXPECT_TRUE(unit->Children.GetItem(4)->GetDiffers()) << "no model side";
}

TEST_F(SymbolSetTest, MarkObsoleteUnderAnObsoleteParentChangesNothing) {
  LoadModel(kSizeModel);
  TTestSymbol* cls = AddChild(*root, root->Children, "U");
  cls->AttachRoseItem(Find("U"));
  TSourceSymbol* size = cls->Children.GetItem(1);
  // Attaching the class has already recorded steps; they are dropped so that only those of
  // MarkObsolete are compared.
  root->Script.calls.clear();
  cls->SetState(TSymbolState::Obsolete);
  size->MarkObsolete();
  EXPECT_EQ(size->GetState(), TSymbolState::Normal);
  // The symbol counts as obsolete through its parent while its own state stays Normal, so making
  // the parent Normal again below brings it back unharmed.
  EXPECT_TRUE(size->IsObsolete());
  EXPECT_TRUE(size->PeekRoseItem()) << "the item stays";
  EXPECT_EQ(root->Script.calls, std::vector<std::string>{});
  cls->SetState(TSymbolState::Normal);
  // With a live parent the whole sequence runs: the state changes, the delete step is called, and
  // the item and its map entry go.
  size->MarkObsolete();
  EXPECT_EQ(size->GetState(), TSymbolState::Obsolete);
  EXPECT_FALSE(size->PeekRoseItem());
  EXPECT_EQ(root->Script.calls, std::vector<std::string>{"Size.DeleteRoseItem"});
  // The scripted delete step only records its call, so the attribute is still in the model and
  // Find answers a live item. The null comes from the map.
  EXPECT_EQ(root->FindSymbolForRoseItem(Find("U::Size")), nullptr) << "the entry left the map";
}

// The deletion happens in the model alone and the symbol is not told. It shows only when the
// symbol next reads its item, as EObsoleteSymbol.
TEST_F(SymbolSetTest, AnItemDeletedInTheModelMakesTheSymbolObsolete) {
  LoadModel(kSizeModel);
  TTestSymbol* cls = AddChild(*root, root->Children, "U");
  cls->AttachRoseItem(Find("U"));
  TSourceSymbol* size = cls->Children.GetItem(1);
  plat::rosehost::testing::DeleteFromModel(*HostModel().FindClasses("Logical View::U").at(0)->Attributes().at(0));
  EXPECT_EQ(MessageOf([&] { size->GetRoseItem(); }), "A Rose object has been deleted for U.Size");
  try {
    size->UpdateDiffers();
    ADD_FAILURE() << "no exception";
  } catch (const symbols::EObsoleteSymbol&) {
  }
  cls->ClearChildren();  // the destructor swallows the same failure
  EXPECT_EQ(cls->ChildCount(), 0);
}

// Four entries were made, one for the class and three for its attributes. Clearing the root's
// children frees them all while root and its map live on, so the map can be examined afterwards.
TEST_F(SymbolSetTest, FreedChildrenLeaveTheMapWhileTheirAncestorsAreWhole) {
  LoadModel(kThreeXModel);
  TTestSymbol* cls = AddChild(*root, root->Children, "TA");
  cls->AttachRoseItem(Find("TA"));
  root->Children.Clear();
  for (int32_t i = 0; i < symbols::TRoseSymbolMap::kBucketCount; ++i) {
    const symbols::TSymbolBucket* bucket = root->Map->Bucket(i);
    EXPECT_TRUE(bucket == nullptr || bucket->Count() == 0) << "bucket " << i;
  }
  // A failure in a destructor raises nothing here, so the log is checked as well.
  EXPECT_EQ(Logged("error"), std::vector<std::string>{});
}

}  // namespace
}  // namespace tw::test
