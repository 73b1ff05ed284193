// The map from model items to symbols: keys, buckets, entries added twice, obsolete symbols, dead
// items, and items whose keys collide.

#include <gtest/gtest.h>

#include "platform/rosehost/HostTesting.h"
#include "symbols/RoseSymbolMapper.h"
#include "tests/support/ExceptionMessage.h"
#include "tests/symbols/SymbolTestSupport.h"

namespace tw::test {
namespace {

using symbols::TRoseSymbolMap;
using symbols::TSymbolState;
namespace mapper = symbols::RoseSymbolMapper;

// The first four characters are skipped and the next eight are read as one number: "ABCD00000010"
// gives 00000010, which is 16. Text that cannot be read gives key 0 instead of raising.
TEST(RoseSymbolMapperTest, TheKeyIsCharactersFiveToTwelveReadAsHexadecimal) {
  struct Case {
    const char* id;
    int32_t key;
    int32_t bucket;
  };
  // A key is a signed 32-bit value, so FFFFFFFF becomes -1. The bucket is the magnitude of the key
  // modulo 997, so it is never negative: -1 lies in bucket 1 and 997 in bucket 0. The magnitude of
  // INT32_MIN, 2147483648, does not fit in int32_t, so the expected value is worked out in a wider
  // type.
  const Case cases[] = {
      {"0000FFFFFFFF", -1, 1},
      {"ABCD00000010", 16, 16},
      {"000000000010XYZ", 16, 16},       // characters after the twelfth do not count
      {"00007FFFFFFF", 2147483647, 2147483647 % 997},
      {"000080000000", INT32_MIN, 2147483648 % 997},
      {"0000000003E5", 997, 0},
      {"00000001", 1, 1},                // shorter: the characters there are
      {"0000G0000000", 0, 0},            // not hexadecimal
      {"0000", 0, 0},
      {"", 0, 0},
      {"0000abcdef01", static_cast<int32_t>(0xABCDEF01u), static_cast<int32_t>((0x100000000ll - 0xABCDEF01ll) % 997)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mapper::KeyOfId(c.id), c.key) << c.id;
    EXPECT_EQ(mapper::BucketIndex(c.key), c.bucket) << c.id;
  }
}

// Two classes whose ids agree in characters 5 to 12, and a third with an id that is not hexadecimal.
constexpr const char* kCollidingModel = R"({"logical": {"name": "Logical View", "id": "AAAA00000001",
  "classes": [{"id": "1111000000C1", "name": "TFirst"}, {"id": "2222000000C1", "name": "TSecond"},
              {"id": "not-hex-id", "name": "TThird"}]}})";

class SymbolMapTest : public TSymbolTest {
 protected:
  // The base SetUp creates root, so it has to run before any child is added. Sets count from one:
  // First lies at position 1 and Second at 2, which the tests that call Delete depend on.
  void SetUp() override {
    TSymbolTest::SetUp();
    LoadModel(kCollidingModel);
    first = AddChild(*root, root->Children, "First");
    second = AddChild(*root, root->Children, "Second");
  }
  TTestSymbol* first = nullptr;
  TTestSymbol* second = nullptr;
  // Separate from root->Map. An entry added here by hand does not pair the symbol with the item;
  // tests that pair through SetRoseItem look at root->Map instead.
  TRoseSymbolMap map;
};

// Both ids read 000000C1 from the fifth character on, so both items have key 193 and share bucket
// 193. Only a comparison of the items themselves can tell the entries apart.
TEST_F(SymbolMapTest, ItemsWhoseKeysCollideEachFindTheirOwnSymbol) {
  const rose::Item a = Find("TFirst");
  const rose::Item b = Find("TSecond");
  ASSERT_EQ(mapper::RoseItemKey(a), mapper::RoseItemKey(b));
  map.Add(a, first);
  EXPECT_EQ(map.Find(b), nullptr) << "the first item's entry is not the second's";
  map.Add(b, second);
  EXPECT_EQ(map.Find(a), first);
  EXPECT_EQ(map.Find(b), second);
  // The entry of TFirst comes earlier in the same bucket. Remove must pass over it, because
  // comparing its symbol with Second would raise the internal error.
  EXPECT_NO_THROW(map.Remove(b, second)) << "a legal model never meets the internal error";
  EXPECT_EQ(map.Find(b), nullptr);
  EXPECT_EQ(map.Find(a), first);
}

// From the fifth character on the id reads "hex-id", which gives key 0, so such items all share
// one bucket and are still found by comparison.
TEST_F(SymbolMapTest, AnItemWithAnIdThatIsNotHexadecimalLiesInBucketZero) {
  const rose::Item c = Find("TThird");
  EXPECT_EQ(mapper::RoseItemKey(c), 0);
  map.Add(c, first);
  ASSERT_NE(map.Bucket(0), nullptr);
  EXPECT_EQ(map.Bucket(0)->Count(), 1);
  EXPECT_EQ(map.Find(c), first);
}

// Add does not look for an existing pair, so each Add needs its own Remove before the item stops
// being found.
TEST_F(SymbolMapTest, APairAddedTwiceGivesTwoEntriesAndRemoveTakesTheFirst) {
  const rose::Item a = Find("TFirst");
  map.Add(a, first);
  map.Add(a, first);
  const int32_t bucket = mapper::BucketIndex(mapper::RoseItemKey(a));
  EXPECT_EQ(map.Bucket(bucket)->Count(), 2);
  map.Remove(a, first);
  EXPECT_EQ(map.Bucket(bucket)->Count(), 1);
  EXPECT_EQ(map.Find(a), first);
}

// Remove compares the symbol before it takes anything out, so the failed call leaves the map as it
// was.
TEST_F(SymbolMapTest, AnEntryOfAnotherSymbolForTheSameItemIsAnInternalError) {
  const rose::Item a = Find("TFirst");
  map.Add(a, first);
  EXPECT_EQ(MessageOf([&] { map.Remove(a, second); }),
            "Internal Error: TRoseSymbolMap.Remove: unexpected symbol for rose object Logical View::TFirst"
            "\rfound First\rexpected Second");
  EXPECT_EQ(map.Find(a), first) << "the entry stays";
  // TSecond shares the bucket with the entry of TFirst, yet that entry is neither taken for its
  // own nor reported.
  EXPECT_NO_THROW(map.Remove(Find("TSecond"), second)) << "an item without entry: nothing";
}

TEST_F(SymbolMapTest, FindSkipsAnEntryUnderAnObsoleteParentAndAnswersALaterOne) {
  const rose::Item a = Find("TFirst");
  TTestSymbol* child = AddChild(*first, first->Children, "Child");
  map.Add(a, child);
  map.Add(a, second);
  EXPECT_EQ(map.Find(a), child);
  // The child keeps its own state; it is passed over because a symbol above it is obsolete.
  first->SetState(TSymbolState::Obsolete);
  EXPECT_EQ(map.Find(a), second);
}

// An empty item and a deleted one are treated differently: Add ignores the first and raises for
// the second. Find raises for neither and answers null, although the entry made before the
// deletion was never removed.
TEST_F(SymbolMapTest, ADeadItemRaisesInAddAndRemoveAndIsNeverFound) {
  const rose::Item a = Find("TFirst");
  map.Add(a, first);
  map.Add(rose::Item(), first);  // an empty item: nothing
  map.Add(a, nullptr);           // no symbol: nothing
  plat::rosehost::testing::DeleteFromModel(*HostModel().FindClasses("Logical View::TFirst").at(0));
  EXPECT_EQ(map.Find(a), nullptr);
  EXPECT_EQ(MessageOf([&] { map.Add(a, second); }), "A Rose object has been deleted for Second");
  EXPECT_EQ(MessageOf([&] { map.Remove(a, first); }), "A Rose object has been deleted for First");
  // The checks above compare only the text. This one pins the exception type, which lets a caller
  // catch an obsolete symbol apart from other failures.
  try {
    map.Remove(a, first);
    ADD_FAILURE() << "no exception";
  } catch (const symbols::EObsoleteSymbol&) {
  }
}

// Symbols leave the map in their destructors, where failures are swallowed; no entry may outlive
// its symbol, or a later lookup reads a freed symbol.
TEST_F(SymbolMapTest, ASymbolFreedWhileAnotherHoldsItsItemLeavesNoEntryBehind) {
  const rose::Item a = Find("TFirst");
  first->SetRoseItem(a);
  // The map now holds two entries for one item, with First's ahead of Second's.
  second->SetRoseItem(a);
  EXPECT_EQ(MessageOf([&] { root->Map->Remove(a, second); }),
            "Internal Error: TRoseSymbolMap.Remove: unexpected symbol for rose object Logical View::TFirst"
            "\rfound First\rexpected Second");
  EXPECT_EQ(root->FindSymbolForRoseItem(a), first);
  // Second goes while First's entry still stands ahead of its own, the case in which the plain
  // Remove above raises. Deleting position 2 before position 1 also keeps the positions valid.
  root->Children.Delete(2);  // Second
  root->Children.Delete(1);  // First
  EXPECT_EQ(root->FindSymbolForRoseItem(a), nullptr);
}

TEST_F(SymbolMapTest, ASymbolWhoseItemWasDeletedLeavesNoEntryBehind) {
  first->SetRoseItem(Find("TFirst"));
  plat::rosehost::testing::DeleteFromModel(*HostModel().FindClasses("Logical View::TFirst").at(0));
  root->Children.Delete(1);  // its destructor cannot read the deleted item's id
  // Equal ids give equal keys, so the lookup goes to the very bucket where a leftover entry would
  // lie.
  LoadModel(kCollidingModel);  // the same model again: live items with the same ids
  EXPECT_EQ(root->FindSymbolForRoseItem(Find("TFirst")), nullptr);
  // A lookup can answer null while a dead entry remains, so the buckets themselves are counted
  // too.
  for (int32_t i = 0; i < TRoseSymbolMap::kBucketCount; ++i) {
    const symbols::TSymbolBucket* bucket = root->Map->Bucket(i);
    EXPECT_TRUE(bucket == nullptr || bucket->Count() == 0) << "bucket " << i;
  }
}

// The two items lie in buckets 193 and 0. Clear must leave null pointers behind, whereas a bucket
// emptied by Remove may stay with a count of 0.
TEST_F(SymbolMapTest, ClearFreesEveryBucket) {
  map.Add(Find("TFirst"), first);
  map.Add(Find("TThird"), second);
  map.Clear();
  for (int32_t i = 0; i < TRoseSymbolMap::kBucketCount; ++i) EXPECT_EQ(map.Bucket(i), nullptr) << i;
}

}  // namespace
}  // namespace tw::test
