#include <gtest/gtest.h>

#include <functional>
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
  const int32_t cases[][2] = {{10, 15}, {15, 22}, {22, 33}, {33, 50}, {50, 75}, {75, 112},
                              {100, 150}, {5, 8},  {8, 12},  {12, 18}, {1, 2},   {3, 4}};
  for (const auto& c : cases) EXPECT_EQ(GrownCapacity(c[0]), c[1]) << "from " << c[0];
}

class PtrListTest : public ::testing::Test {
 protected:
  void SetUp() override {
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

TEST_F(PtrListTest, KeepsItsEntriesInAddressOrder) {
  TPtrList set;
  for (int i : {7, 3, 12, 0, 25, 3, 18}) set.Add(nodes[static_cast<size_t>(i)]);
  ASSERT_EQ(set.Count(), 6);
  for (int32_t i = 0; i + 1 < set.Count(); ++i) {
    EXPECT_TRUE(std::less<TTreeNode*>()(set.Items(i), set.Items(i + 1)));
  }
  for (int i : {7, 3, 12, 0, 25, 18}) EXPECT_EQ(set.Items(set.IndexOf(nodes[static_cast<size_t>(i)])), nodes[static_cast<size_t>(i)]);
  EXPECT_EQ(set.IndexOf(nodes[1]), -1);
  EXPECT_EQ(set.Items(-1), nullptr);
  EXPECT_EQ(set.Items(set.Count()), nullptr);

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

}  // namespace
}  // namespace tw::test
