/*
 * Checks how the converter tells object references from other values, and how its two growing
 * lists store them. The tests take a live automation object from one shared host application and
 * wrap it directly, by reference or as IUnknown. IsNilObject then serves as the probe for the
 * lists, whose out-of-range entries must read as holding no object, while SameObject confirms that
 * stored entries still refer to the original.
 */
#include <gtest/gtest.h>

#include "Utilities/Pellmark/ChosenList.h"
#include "Utilities/Pellmark/NodeItem.h"
#include "Utilities/Pellmark/QuorFm.h"
#include "platform/automation/Automation.h"
#include "tests/Pellmark/HostModels.h"

namespace tw::pellmark::test {
namespace {

using plat::Variant;

// The application is built on the first call and kept for the rest of the run, so the tests share
// one model.
ComPtr<plat::IDispatch> ModelObject() {
  static ComPtr<HostApplication> app = MakeApplication(kFlatModel);
  return ComPtr<plat::IDispatch>(app->CurrentModel());
}

TEST(IsNilObject, OnlyANonNullObjectReferenceHoldsAnObject) {
  // The by-reference cases refer to these locals, so they must be declared before the table and
  // outlive it.
  ComPtr<plat::IDispatch> object = ModelObject();
  ComPtr<plat::IDispatch> nil;
  ComPtr<plat::IDispatch> objectSlot = object;
  ComPtr<plat::IUnknown> unknownSlot(object.Get());
  std::int32_t number = 7;
  Variant inner(object);
  Variant innerNumber(std::int32_t{1});
  struct Case {
    const char* what;
    Variant value;
    bool nil;
  } cases[] = {
      {"empty", Variant(), true},
      {"null", Variant::Null(), true},
      {"integer 0", Variant(std::int32_t{0}), true},
      {"integer 1", Variant(std::int32_t{1}), true},
      {"16-bit integer", Variant(std::int16_t{12345}), true},
      {"Boolean true", Variant(true), true},
      {"text", Variant(u"TShape"), true},
      {"nil object", Variant(nil), true},
      {"integer by reference", Variant::Ref(number), true},
      {"nil object by reference", Variant::Ref(nil), true},
      {"variant holding an integer by reference", Variant::Ref(innerNumber), true},
      {"object", Variant(object), false},
      {"object as IUnknown", Variant(unknownSlot), false},
      {"object by reference", Variant::Ref(objectSlot), false},
      {"IUnknown by reference", Variant::Ref(unknownSlot), false},
      {"variant holding an object by reference", Variant::Ref(inner), false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsNilObject(c.value), c.nil) << c.what;
}

TEST(SameObject, ComparesTheObjectsReferredTo) {
  ComPtr<plat::IDispatch> model = ModelObject();
  ComPtr<plat::IDispatch> root = plat::DispatchGetByName(model.Get(), "RootCategory").ToDispatch();
  ComPtr<plat::IDispatch> slot = model;
  EXPECT_TRUE(SameObject(Variant(model), Variant(model)));
  EXPECT_TRUE(SameObject(Variant(model), Variant::Ref(slot)));
  EXPECT_TRUE(SameObject(Variant(model), Variant(ComPtr<plat::IUnknown>(model.Get()))));
  EXPECT_FALSE(SameObject(Variant(model), Variant(root)));
  // An object never equals a non-object, but two values without objects count as the same. A true
  // result therefore does not prove that an object is there.
  EXPECT_FALSE(SameObject(Variant(model), Variant(std::int32_t{0})));
  EXPECT_TRUE(SameObject(Variant(), Variant(std::int32_t{0}))) << "neither holds an object";
}

TEST(TChosenList, KeepsCopiesWithDuplicatesGrowsByHalfAndClears) {
  TChosenList list;
  EXPECT_EQ(list.Capacity(), 100);
  ComPtr<plat::IDispatch> object = ModelObject();
  for (int i = 0; i < 100; ++i) list.Add(Variant(object));
  EXPECT_EQ(list.Capacity(), 100);
  // Entry 101 exceeds the capacity of 100, which grows by half to 150.
  list.Add(Variant(object));
  EXPECT_EQ(list.Count(), 101);
  EXPECT_EQ(list.Capacity(), 150);
  EXPECT_TRUE(SameObject(list.Item(100), Variant(object)));
  for (std::int32_t outside : {-1, 101}) {
    EXPECT_TRUE(IsNilObject(list.Item(outside)));
    EXPECT_EQ(list.Item(outside).ToInt32(), 0);
  }
  // AddRef returns the new count, so subtracting 1 gives the count before the probe; the Release
  // undoes it. Clear must then drop exactly 101 references, one per entry, even though the
  // capacity stays at 150.
  const std::uint32_t held = object->AddRef() - 1;
  object->Release();
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Capacity(), 150);
  EXPECT_EQ(object->AddRef() - 1, held - 101) << "the cleared entries released the object";
  object->Release();
  EXPECT_TRUE(IsNilObject(list.Item(0)));
}

TEST(TListData, EntersObjectsOnlyAndGrowsFromFive) {
  ComPtr<plat::IDispatch> key = ModelObject();
  // The second constructor argument is the first entry and is filtered like later ones: a
  // non-object is dropped without an error, and the key stays.
  TListData empty{Variant(key), Variant(std::int32_t{0})};
  EXPECT_EQ(empty.Count(), 0);
  EXPECT_TRUE(SameObject(empty.Key(), Variant(key)));

  TListData data{Variant(key), Variant(key)};
  EXPECT_EQ(data.Count(), 1);
  data.Add(Variant());
  data.Add(Variant(u"TShape"));
  EXPECT_EQ(data.Count(), 1);
  // One entry plus four fills the capacity of 5. The sixth raises it to 8, not 7, so the half of
  // an odd capacity is not simply rounded down.
  for (int i = 0; i < 4; ++i) data.Add(Variant(key));
  EXPECT_EQ(data.Capacity(), 5);
  data.Add(Variant(key));
  EXPECT_EQ(data.Count(), 6);
  EXPECT_EQ(data.Capacity(), 8);
  EXPECT_TRUE(SameObject(data.Item(5), Variant(key)));
  EXPECT_TRUE(IsNilObject(data.Item(6)));
  EXPECT_TRUE(IsNilObject(data.Item(-1)));
}

}  // namespace
}  // namespace tw::pellmark::test
