// The captions of the new items offered for each kind of model item, and their item numbers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addin/DelphiNewItems.h"
#include "tests/addin/AddinFixture.h"
#include "tests/support/ExceptionMessage.h"

namespace tw::addin {
namespace {

using K = rose::TRoseItemKind;
using Captions = std::vector<std::string>;

class NewItemCaptionsTest : public test::TAddinTest {};

// The order counts as well as the texts: a caption's place, from zero, is its item number, so "Set
// Method" is 5.
const Captions kField{"Property with Get/Set", "Property", "Property with Get", "Property with Set", "Get Method",
                      "Set Method"};
const Captions kClass{"Attribute",   "Role",       "Property",  "Function",
                      "Procedure",   "Constructor", "Destructor", "Constructor/Destructor"};

TEST_F(NewItemCaptionsTest, EachItemIsOfferedWhatItsContextAllows) {
  struct Case {
    const char* what;
    rose::Item item;
    Captions captions;
  };
  // The same kind of item gets different lists depending on its owner. A unit class, named like
  // its unit, is offered everything a plain class is, yet its attributes get nothing and its
  // operations lose "Property". Records, enumerations and their members get nothing.
  const Case cases[] = {
      {"subsystem", Subsystem("Lib"), {"Unit", "Directory"}},
      {"module", Module("Shapes"), {"Class", "Variable", "Function", "Procedure"}},
      {"plain class", Cls("Draw::TShape"), kClass},
      {"unit class (of type kind class)", Cls("Shapes::Shapes"), kClass},
      {"record", Cls("Draw::TPoint"), {}},
      {"enumeration", Cls("Draw::TColor"), {}},
      {"attribute of a plain class", Attr("Draw::TShape", "FCount"), kField},
      {"attribute of a unit class", Attr("Shapes::Shapes", "FCurrent"), {}},
      {"attribute of a record", Attr("Draw::TPoint", "FX"), {}},
      {"enumeration value", Attr("Draw::TColor", "clRed"), {}},
      {"role of a plain class", OwnerRole(), kField},
      {"operation of a plain class", Op("Draw::TShape", "Paint"), {"Parameter", "Property"}},
      {"operation of a unit class", Op("Shapes::Shapes", "Reset"), {"Parameter"}},
      {"property", Op("Draw::TShape", "Count"), {"Index", "Get Method", "Set Method"}},
      {"category", Package("Draw"), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(TDelphiNewItems::GetNewItems(c.item), c.captions) << c.what;
}

// Here only the kind is passed, so there is no owner to narrow the list: an attribute gets the
// full field captions, although one in a record or a unit class gets none in the test above.
TEST_F(NewItemCaptionsTest, KindTablesAreUnfiltered) {
  EXPECT_EQ(TDelphiNewItems::GetNewItemsForKind(K::Class), kClass);
  EXPECT_EQ(TDelphiNewItems::GetNewItemsForKind(K::Role), kField);
  EXPECT_EQ(TDelphiNewItems::GetNewItemsForKind(K::Attribute), kField);
  EXPECT_EQ(TDelphiNewItems::GetNewItemsForKind(K::Property), (Captions{"Index", "Get Method", "Set Method"}));
  // Kinds without new items answer with an empty list, not an error.
  for (K kind : {K::Unknown, K::Parameter, K::Category, K::Enum, K::EnumValue})
    EXPECT_TRUE(TDelphiNewItems::GetNewItemsForKind(kind).empty());
  EXPECT_EQ(TDelphiNewItems::NewOperationItemToStr(0), "Parameter");
  EXPECT_EQ(TDelphiNewItems::NewPropertyItemToStr(0), "Index");
}

TEST_F(NewItemCaptionsTest, CaptionsTurnBackIntoItemNumbers) {
  // Numbers start at zero, so the last of the eight class captions is 7.
  EXPECT_EQ(TDelphiNewItems::ItemNumber(TDelphiNewItems::NewClassItems(), "Constructor/Destructor"), 7);
  // The lookup ignores case: "set method" finds "Set Method".
  EXPECT_EQ(TDelphiNewItems::ItemNumber(TDelphiNewItems::NewFieldItems(), "set method"), 5);
  EXPECT_EQ(TDelphiNewItems::ItemNumber(TDelphiNewItems::NewClassItems(), ""), 0);
  // An unknown caption raises, and the message names the list that was searched.
  EXPECT_EQ(test::MessageOf([] { TDelphiNewItems::ItemNumber(TDelphiNewItems::NewUnitItems(), "Thing"); }),
            "Internal Error: unknown NewUnitItems: Thing");
}

}  // namespace
}  // namespace tw::addin
