// Collections, liveness, controlled units, qualified names and ids of the in-memory host.

#include <gtest/gtest.h>

#include <set>

#include "platform/rosehost/HostApplication.h"
#include "platform/rosehost/HostTesting.h"

namespace tw::plat::rosehost {
namespace {

// Checks how the in-memory host behaves as a model: how collections are indexed, when elements
// count as dead, what protection and loading forbid, and how names and ids are formed. Every test
// starts with a new application and adds the elements it needs below the root. The tests often
// keep their own ComPtr to an element while it is deleted, moved or orphaned, so the object can
// still be asked about its state. Error turns refusals into text for comparison.
class HostTest : public ::testing::Test {
 protected:
  HostModel& M() { return *app->CurrentModel(); }
  HostCategory& Root() { return *M().RootCategory(); }
  ComPtr<HostApplication> app{new HostApplication};
};

// Copies the message out of the exception before the exception ends. An expected refusal that does
// not happen shows up as "(no error)" in the failed comparison.
std::string Error(const std::function<void()>& f) {
  try {
    f();
  } catch (const HostError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST_F(HostTest, CollectionsAreOneBasedAndRefuseOutOfRangeIndexes) {
  HostCategory& root = Root();
  root.AddClass("TA");
  root.AddClass("TB");
  // The function is called to obtain the current elements, so the view stores no list of its own.
  // It captures root by reference and must not outlive it. Erase removes nothing from the
  // category: the count below is still 2.
  HostCollection live("Class", &root, [&root] { return HostCollection::Erase(root.Classes()); });
  EXPECT_EQ(live.Count(), 2);
  EXPECT_EQ(live.GetAt(1)->LookupName(), "TA");
  EXPECT_EQ(live.GetAt(2)->LookupName(), "TB");
  struct Case {
    int index;
    const char* message;
  };
  for (const Case& c : {Case{0, "index 0 out of range 1..2"}, Case{3, "index 3 out of range 1..2"},
                        Case{-1, "index -1 out of range 1..2"}})
    EXPECT_EQ(Error([&] { live.GetAt(c.index); }), c.message) << c.index;
  // A live view follows its owner and cannot be changed itself.
  root.AddClass("TC");
  EXPECT_EQ(live.Count(), 3);
  EXPECT_EQ(Error([&] { live.RemoveAll(); }), "the collection cannot be changed");
  EXPECT_EQ(live.IndexOf(root.Classes()[2]), 3);
  // Zero means not found, which cannot be confused with a position because those start at 1.
  EXPECT_EQ(live.IndexOf(&root), 0);
}

TEST_F(HostTest, FindByNameIgnoresCaseAndTheFirstMatchWins) {
  ComPtr<HostClass> first = Root().AddClass("TShape");
  ComPtr<HostClass> second = Root().AddClass("TSHAPE");
  ComPtr<HostCollection> c = HostCollection::Snapshot("Class", Root().Classes());
  struct Case {
    const char* name;
    int index;
  };
  // "TSHAPE" is spelled exactly like the second class, yet it finds the first, as order counts
  // before exact spelling. A partial or empty name finds nothing.
  for (const Case& k : {Case{"TShape", 1}, Case{"tshape", 1}, Case{"TSHAPE", 1}, Case{"TShap", 0}, Case{"", 0}}) {
    EXPECT_EQ(c->FindFirst(k.name), k.index) << k.name;
    EXPECT_EQ(c->GetFirst(k.name), k.index ? static_cast<HostObject*>(first.Get()) : nullptr) << k.name;
  }
}

TEST_F(HostTest, DeletingWhileWalkingFromTheLastPosition) {
  ComPtr<HostClass> cls = Root().AddClass("T");
  for (const char* n : {"A", "B", "C"}) cls->AddAttribute(n, "Integer", "");
  HostClass* c = cls.Get();
  HostCollection attributes("Attribute", c, [c] { return HostCollection::Erase(c->Attributes()); });
  // Counting down keeps the positions still to be visited unchanged. Counting up would delete A,
  // then C, which has moved to position 2, and leave B behind.
  for (int i = attributes.Count(); i >= 1; --i)
    cls->DeleteAttribute(static_cast<HostAttribute*>(attributes.GetAt(i)));
  EXPECT_EQ(attributes.Count(), 0);
}

TEST_F(HostTest, DeadItemsAnswerNoModelAndRefuseEverythingElse) {
  ComPtr<HostCategory> pkg = Root().AddCategory("Pkg");
  ComPtr<HostClass> cls = pkg->AddClass("TFoo");
  ComPtr<HostAttribute> attr = cls->AddAttribute("FBar", "Integer", "");
  // Deleting the package also kills what it holds at every level: the class, and the attribute
  // inside that class.
  testing::DeleteFromModel(*pkg);
  for (HostItem* item : std::initializer_list<HostItem*>{pkg.Get(), cls.Get(), attr.Get()}) {
    EXPECT_EQ(item->Model(), nullptr);
    EXPECT_FALSE(item->IsAlive());
    EXPECT_EQ(Error([&] { item->Name(); }), "object has been deleted");
    EXPECT_EQ(Error([&] { item->SetName("X"); }), "object has been deleted");
    EXPECT_EQ(Error([&] { item->GetQualifiedName(); }), "object has been deleted");
  }
  EXPECT_EQ(cls->IdentifyClass(), "Class");
  EXPECT_TRUE(Root().Categories().empty());
  // The system's own deletions kill the item in the same way.
  ComPtr<HostClass> other = Root().AddClass("TOther");
  ComPtr<HostOperation> op = other->AddOperation("Run", "");
  ComPtr<HostParameter> param = op->AddParameter("A", "Integer", "", 1);
  other->DeleteOperation(op.Get());
  EXPECT_EQ(op->Model(), nullptr);
  EXPECT_EQ(param->Model(), nullptr);
  // The operation left its class when it was deleted, so a second attempt is refused for ownership
  // and not with the message for dead objects.
  EXPECT_EQ(Error([&] { other->DeleteOperation(op.Get()); }), "the operation does not belong to the class");
}

TEST_F(HostTest, RelocationKeepsTheElementAliveWithItsId) {
  ComPtr<HostCategory> a = Root().AddCategory("A");
  ComPtr<HostCategory> b = Root().AddCategory("B");
  ComPtr<HostClass> cls = a->AddClass("TFoo");
  const std::string id = cls->GetUniqueID();
  // A move keeps the same object and id; only the owner changes, and with it the qualified name.
  b->RelocateClass(cls.Get());
  EXPECT_TRUE(cls->IsAlive());
  EXPECT_EQ(cls->GetUniqueID(), id);
  EXPECT_EQ(cls->GetQualifiedName(), "Logical View::B::TFoo");
  EXPECT_TRUE(a->Classes().empty());
  b->RelocateCategory(a.Get());
  EXPECT_EQ(a->GetQualifiedName(), "Logical View::B::A");
  // A is inside B by now, so this move would close a circle. The refusal therefore covers
  // descendants as well as the category itself.
  EXPECT_EQ(Error([&] { a->RelocateCategory(b.Get()); }), "a category cannot be moved into itself");
}

TEST_F(HostTest, ScratchModelElementsDieWithTheModel) {
  ComPtr<HostClass> cls;
  {
    ComPtr<HostModel> scratch = HostApplication::NewModel();
    // The reference kept in cls outlives scratch, but it does not keep the model: when the block
    // ends, the class is left dead.
    cls = scratch->RootCategory()->AddClass("TTemp");
    EXPECT_EQ(cls->Model(), scratch.Get());
  }
  EXPECT_EQ(cls->Model(), nullptr);
  EXPECT_EQ(Error([&] { cls->Name(); }), "object has been deleted");
}

TEST_F(HostTest, WriteProtectedAndUnloadedUnitsRefuseChanges) {
  ComPtr<HostCategory> pkg = Root().AddCategory("Pkg");
  ComPtr<HostCategory> sub = pkg->AddCategory("Sub");
  ComPtr<HostClass> cls = pkg->AddClass("TFoo");
  ComPtr<HostAttribute> attr = cls->AddAttribute("FBar", "Integer", "");
  ComPtr<HostModule> module = M().RootSubsystem()->AddModule("Foo");
  // The flag on the package also protects its classes and their attributes, so every refusal in
  // the table names the package and not the element that was touched.
  testing::SetModifiable(*pkg, false);
  const std::string protectedText = "Category \"Logical View::Pkg\" is write protected";
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // Nothing here runs until Error calls it. Moving a class out is refused although the target is
  // writable, and assigning a module is refused although the module itself is writable: the
  // protected side decides.
  const Case cases[] = {
      {"add class", [&] { pkg->AddClass("TNew"); }},
      {"add category", [&] { pkg->AddCategory("New"); }},
      {"rename class", [&] { cls->SetName("TRenamed"); }},
      {"class documentation", [&] { cls->SetDocumentation("doc"); }},
      {"add attribute", [&] { cls->AddAttribute("F", "Integer", ""); }},
      {"attribute type", [&] { attr->SetType("Word"); }},
      {"override", [&] { cls->OverrideProperty("Delphi", "Kind", "class"); }},
      {"relocate out", [&] { Root().RelocateClass(cls.Get()); }},
      {"assign module", [&] { cls->AddAssignedModule(module.Get()); }},
  };
  for (const Case& c : cases) EXPECT_EQ(Error(c.change), protectedText) << c.what;
  // A sub-package keeps its own flags.
  EXPECT_NO_THROW(sub->AddClass("TInSub"));

  // Protection is lifted first, so the refusal below can only come from the package not being
  // loaded.
  testing::SetModifiable(*pkg, true);
  testing::SetLoaded(*pkg, false);
  EXPECT_EQ(pkg->Name(), "Pkg");
  EXPECT_EQ(pkg->GetQualifiedName(), "Logical View::Pkg");
  // TFoo and Sub were added above, but an unloaded package shows no contents; its own name stays
  // readable.
  EXPECT_TRUE(pkg->Classes().empty());
  EXPECT_TRUE(pkg->Categories().empty());
  EXPECT_EQ(Error([&] { pkg->AddClass("TNew"); }), "Category \"Logical View::Pkg\" is not loaded");

  testing::SetModifiable(*module, false);
  EXPECT_EQ(Error([&] { module->AttachFile("Foo.pas", 1); }), "Module \"Component View::Foo\" is write protected");
  EXPECT_EQ(Error([&] { module->SetLanguage("Delphi"); }), "Module \"Component View::Foo\" is write protected");
}

TEST_F(HostTest, QualifiedNamesStartWithTheRootNames) {
  ComPtr<HostCategory> a = Root().AddCategory("A");
  ComPtr<HostCategory> b = a->AddCategory("B");
  ComPtr<HostClass> foo = b->AddClass("TFoo");
  ComPtr<HostClass> inner = foo->AddNestedClass("TInner");
  ComPtr<HostClass> bar = a->AddClass("TBar");
  ComPtr<HostAssociation> assoc = foo->AddAssociation("FBar", "TBar");
  ComPtr<HostSubsystem> x = M().RootSubsystem()->AddSubsystem("X");
  struct Case {
    HostItem* item;
    const char* name;
  };
  // The entries of a braced list are evaluated from left to right, so the operation exists before
  // Operations()[0] is read. The temporary pointers are gone after the declaration, but the owners
  // keep the new elements, so the raw pointers stay good.
  const Case cases[] = {
      {&Root(), "Logical View"},
      {b.Get(), "Logical View::A::B"},
      {foo.Get(), "Logical View::A::B::TFoo"},
      {inner.Get(), "Logical View::A::B::TFoo::TInner"},
      {foo->AddAttribute("FX", "Integer", "").Get(), "Logical View::A::B::TFoo::FX"},
      {foo->AddOperation("Run", "").Get(), "Logical View::A::B::TFoo::Run"},
      {foo->Operations()[0]->AddParameter("P", "", "", 1).Get(), "Logical View::A::B::TFoo::Run::P"},
      {assoc->Role1(), "Logical View::A::B::TFoo::FBar"},
      {foo->AddInheritRel("Base", "TBar").Get(), "Logical View::A::B::TFoo::Base"},
      {b->AddClassDiagram("Overview").Get(), "Logical View::A::B::Overview"},
      {M().RootSubsystem(), "Component View"},
      {x.Get(), "Component View::X"},
      {x->AddModule("M").Get(), "Component View::X::M"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.item->GetQualifiedName(), c.name);
  // A new category brings its diagram "Main".
  ASSERT_EQ(b->ClassDiagrams().size(), 2u);
  // The automatic diagram comes first, ahead of the one added in the table.
  EXPECT_EQ(b->ClassDiagrams()[0]->Name(), "Main");
}

TEST_F(HostTest, UniqueIdsDifferInCharactersFiveToTwelveAcrossModels) {
  ComPtr<HostModel> other = HostApplication::NewModel();
  std::set<std::string> tails;
  std::set<std::string> seeds;
  for (HostModel* m : {&M(), other.Get()}) {
    for (int i = 0; i < 20; ++i) {
      std::string name = "T";
      name += std::to_string(i);  // (a "T" + text sum trips a false -Wrestrict of GCC 12 at -O2)
      const std::string id = m->RootCategory()->AddClass(name)->GetUniqueID();
      // Checked with an assertion because the substrings below rely on the full length.
      ASSERT_EQ(id.size(), 12u);
      EXPECT_EQ(id.find_first_not_of("0123456789ABCDEF"), std::string::npos) << id;
      // The set is shared by both models, so each of the 40 tails must be new across models and
      // not just within one.
      EXPECT_TRUE(tails.insert(id.substr(4)).second) << id;
      seeds.insert(id.substr(0, 4));
    }
  }
  // The first four characters are the same for all ids of one model and differ between the two.
  EXPECT_EQ(seeds.size(), 2u);
  // A fixture's id is kept and the counter moves past it.
  ComPtr<HostClass> fixed(new HostClass(&M(), "ABCDFFFFFF00", "TFixed"));
  EXPECT_EQ(fixed->GetUniqueID(), "ABCDFFFFFF00");
  // The characters after the first four act as a hexadecimal counter: after FFFFFF00 the next id
  // ends in FFFFFF01.
  EXPECT_EQ(M().RootCategory()->AddClass("TNext")->GetUniqueID().substr(4), "FFFFFF01");
}

}  // namespace
}  // namespace tw::plat::rosehost
