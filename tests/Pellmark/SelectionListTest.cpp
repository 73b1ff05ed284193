/*
 * Checks how a set of tree nodes grows and orders its entries, starting with the growth rule by
 * itself. The set begins with room for 10, ignores a node it already holds, and keeps its entries
 * in the order in which the tree shows them. Since that order comes from the tree, the tests use
 * real nodes of a real tree view, and entries are compared as pointers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Utilities/Pellmark/ListGrowth.h"
#include "Utilities/Pellmark/SelectionList.h"
#include "platform/widgets/TreeView.h"

namespace tw::test {
namespace {

using pellmark::GrownCapacity;
using pellmark::TPtrList;
using plat::TTreeNode;

TEST(ListGrowthTest, OneAndAHalfTimesRoundedHalvesToEven) {
  // Each pair is a capacity and its successor. Exact halves go to the even neighbour: 15 gives
  // 22.5 and so 22, but 33 gives 49.5 and so 50.
  const int32_t cases[][2] = {{10, 15}, {15, 22}, {22, 33}, {33, 50}, {50, 75}, {75, 112},
                              {100, 150}, {5, 8},  {8, 12},  {12, 18}, {1, 2},   {3, 4}};
  for (const auto& c : cases) EXPECT_EQ(GrownCapacity(c[0]), c[1]) << "from " << c[0];
}

class PtrListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Nodes are appended at the top level in turn, so a node's index in the vector, its text and
    // its place in the tree agree until a test inserts more.
    for (int i = 0; i < 40; ++i) nodes.push_back(tree.Items().AddChild(nullptr, std::to_string(i)));
  }
  plat::TTreeView tree;
  std::vector<TTreeNode*> nodes;
};

TEST_F(PtrListTest, GrowsByHalvesAndIgnoresDuplicates) {
  TPtrList set;
  EXPECT_EQ(set.Capacity(), 10);
  std::vector<int32_t> capacities;
  for (int i = 0; i < 34; ++i) {
    set.Add(nodes[static_cast<size_t>(i)]);
    set.Add(nodes[static_cast<size_t>(i)]);  // already there: nothing
    set.Add(nodes[0]);
    // Only changes are recorded. The 11th node raises the capacity to 15, the 16th to 22, the 23rd
    // to 33 and the 34th to 50, which is why the loop stops at 34.
    if (capacities.empty() || capacities.back() != set.Capacity()) capacities.push_back(set.Capacity());
  }
  EXPECT_EQ(set.Count(), 34);
  EXPECT_EQ(capacities, (std::vector<int32_t>{10, 15, 22, 33, 50}));

  TPtrList eleven;
  for (int i = 0; i < 10; ++i) eleven.Add(nodes[static_cast<size_t>(i)]);
  EXPECT_EQ(eleven.Capacity(), 10);
  eleven.Add(nodes[10]);
  EXPECT_EQ(eleven.Capacity(), 15) << "the eleventh distinct node grows the set";
}

TEST_F(PtrListTest, KeepsItsEntriesInTreeOrder) {
  TPtrList set;
  // Seven calls give six entries, as node 3 comes twice.
  for (int i : {7, 3, 12, 0, 25, 3, 18}) set.Add(nodes[static_cast<size_t>(i)]);
  ASSERT_EQ(set.Count(), 6);
  std::vector<TTreeNode*> entries;
  for (int32_t i = 0; i < set.Count(); ++i) entries.push_back(set.Items(i));
  EXPECT_EQ(entries, (std::vector<TTreeNode*>{nodes[0], nodes[3], nodes[7], nodes[12], nodes[18], nodes[25]}));
  // Going from node to index and back finds each entry wherever it stands: first, last or between.
  for (int i : {7, 3, 12, 0, 25, 18}) EXPECT_EQ(set.Items(set.IndexOf(nodes[static_cast<size_t>(i)])), nodes[static_cast<size_t>(i)]);
  EXPECT_EQ(set.IndexOf(nodes[1]), -1);
  // An index just outside either end gives null, which callers can test for.
  EXPECT_EQ(set.Items(-1), nullptr);
  EXPECT_EQ(set.Items(set.Count()), nullptr);

  // Taking an entry from the middle must leave the rest findable, so the ones on both sides are
  // looked up afterwards.
  set.Remove(nodes[12]);
  set.Remove(nodes[1]);  // absent: nothing
  EXPECT_EQ(set.Count(), 5);
  EXPECT_EQ(set.IndexOf(nodes[12]), -1);
  for (int i : {7, 3, 0, 25, 18}) EXPECT_GE(set.IndexOf(nodes[static_cast<size_t>(i)]), 0);

  set.Clear();
  EXPECT_EQ(set.Count(), 0);
  EXPECT_EQ(set.Capacity(), 10);
  set.Add(nodes[5]);
  set.Remove(nodes[5]);
  EXPECT_EQ(set.Count(), 0);
  EXPECT_EQ(set.Items(0), nullptr) << "removing the only entry leaves nothing at 0";
}

// Nodes made later but shown earlier (a first child, a node inserted in front, a child of an early
// node) come first: the order is the tree's, not the order in which the nodes were made.
TEST_F(PtrListTest, OrdersNodesAsTheTreeShowsThemWhateverTheOrderTheyWereMadeIn) {
  // "late" lands between nodes 1 and 2, although it was made after all forty.
  TTreeNode* late = tree.Items().Insert(nodes[2], "late");
  TTreeNode* firstChild = tree.Items().AddChildFirst(nodes[5], "5.first");
  TTreeNode* lastChild = tree.Items().AddChild(nodes[5], "5.last");
  TTreeNode* grandChild = tree.Items().AddChild(firstChild, "5.first.child");
  TPtrList set;
  // The grandchild goes in before its parent and grandparent, so neither the order of adding nor
  // that of making matches the expected one.
  for (TTreeNode* node : {nodes[6], lastChild, grandChild, nodes[5], late, firstChild, nodes[1], nodes[2]}) set.Add(node);
  std::vector<std::string> texts;
  for (int32_t i = 0; i < set.Count(); ++i) texts.push_back(set.Items(i)->Text());
  EXPECT_EQ(texts, (std::vector<std::string>{"1", "late", "2", "5", "5.first", "5.first.child", "5.last", "6"}));
  for (int32_t i = 0; i + 1 < set.Count(); ++i) {
    // Strictly rising indexes confirm the order by the tree's own numbering and rule out an entry
    // held twice.
    EXPECT_LT(set.Items(i)->AbsoluteIndex(), set.Items(i + 1)->AbsoluteIndex());
  }
}

}  // namespace
}  // namespace tw::test
