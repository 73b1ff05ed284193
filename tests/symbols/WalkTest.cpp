// The engineering walks: the order of their steps, the error guard with its stage context, symbols
// skipped by state, obsolete symbols leaving the walk, and the guards that put the current-file
// stack and the progress report right when a step raises.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/EventLogger.h"
#include "delphi/DefinitionVisitor.h"
#include "delphi/DesignItem.h"
#include "symbols/EngineeringStage.h"
#include "symbols/SymbolProgress.h"
#include "tests/support/ExceptionMessage.h"
#include "tests/symbols/SymbolTestSupport.h"

namespace tw::test {
namespace {

using symbols::TSymbolState;

// B1 is an ordinary attribute of U here, beside B. The nesting of B1 under B exists in the symbol
// tree alone, where SetUp makes it by hand.
constexpr const char* kModel = R"({"logical": {"name": "Logical View", "id": "0000000000A0",
  "classes": [{"id": "0000000000C1", "name": "U", "attributes": [
    {"id": "000000000011", "name": "A"}, {"id": "000000000012", "name": "B"},
    {"id": "000000000013", "name": "B1"}, {"id": "000000000014", "name": "C"},
    {"id": "000000000015", "name": "D"}]}]}})";

// The variables have the same names as the model's attributes, which is what Pair matches on.
constexpr const char* kUnit = "unit U;\ninterface\nvar\n  A: Integer;\n  B: Integer;\n  B1: Integer;\n"
                              "  C: Integer;\n  D: Integer;\nimplementation\nend.\n";

// Collects the items in the order they are visited, as plain pointers into the parsed unit; they
// must not be used after that unit is gone.
class DesignItems : public delphi::TDelphiDesignItemVisitor {
 public:
  void VisitDesignItem(delphi::TDelphiDesignItem* item) override { items.push_back(item); }
  std::vector<delphi::TDelphiDesignItem*> items;
};

// root > U > A, B > B1, C, D; every symbol paired on both sides (outside the map).
class WalkTest : public TSymbolTest {
 protected:
  void SetUp() override {
    TSymbolTest::SetUp();
    LoadModel(kModel);
    file = ParseUnit("U.pas", kUnit);
    ASSERT_NE(file, nullptr);
    DesignItems visitor;
    file->GetInterfaceSection()->ForEach(visitor);
    unit = AddChild<TTestUnit>(*root, root->Children, "U");
    unit->AssignRoseItem(Find("U"));
    unit->SetDelphiItem(file.get());
    // These four are direct children of U. B1 follows separately because it has to be added below
    // B, though both of its sides are still looked up directly in U.
    for (const char* name : {"A", "B", "C", "D"}) Pair(AddChild(*unit, unit->Children, name), visitor);
    TTestSymbol* b = Symbol("B");
    Pair(AddChild(*b, b->Children, "B1"), visitor);
  }
  void TearDown() override {
    // The symbols point to items of the parsed file, so they are freed before it.
    root.reset();
    file.reset();
    TSymbolTest::TearDown();
  }
  // Joins a symbol with the attribute and the variable of exactly its name. If no design item
  // matches, the Delphi side is simply left unset. The file is made current while item names are
  // read.
  void Pair(TTestSymbol* symbol, const DesignItems& visitor) {
    symbol->AssignRoseItem(Find("U::" + symbol->Name()));
    for (delphi::TDelphiDesignItem* item : visitor.items) {
      delphi::TCurrentSourceFile current(*file);
      if (item->GetName() == symbol->Name()) symbol->SetDelphiItem(item);
    }
  }
  TTestSymbol* Symbol(const std::string& name) {
    // B1 is not among U's children and is reached as the first child of B, so it can be asked for
    // only while B still has its children.
    if (name == "B1") return symbols::SymbolAs<TTestSymbol>(Symbol("B")->Children.GetItem(1));
    for (TSourceSymbol* child : unit->Children) {
      if (child->Name() == name) return symbols::SymbolAs<TTestSymbol>(child);
    }
    return nullptr;
  }
  // The calls of one operation, in order, e.g. "UpdateDelphiItem" gives {"U", "A", ...}.
  std::vector<std::string> Visited(const std::string& operation) const {
    std::vector<std::string> names;
    for (const std::string& call : root->Script.calls) {
      // A recorded call has the form "B1.UpdateDelphiItem": the part before the first dot is the
      // symbol, the rest the operation with its arguments, which must match in full.
      const std::size_t dot = call.find('.');
      if (call.substr(dot + 1) == operation) names.push_back(call.substr(0, dot));
    }
    return names;
  }
  bool Called(const std::string& call) const {
    return std::find(root->Script.calls.begin(), root->Script.calls.end(), call) != root->Script.calls.end();
  }

  std::unique_ptr<delphi::TDelphiUnit> file;
  TTestUnit* unit = nullptr;
};

using Names = std::vector<std::string>;

// The do-nothing action stands in the script for the save. Parents are visited before their
// children and B1 before C, so the walk goes depth first. The changes open before the first step,
// and the save comes after the last update but before they close.
TEST_F(WalkTest, ForwardEngineeringUpdatesEverySymbolInsideTheUnitsChangesAndSaves) {
  root->Script.actions["U.SaveChanges"] = [](TSourceSymbol&) {};
  unit->ForwardEngineerSymbol();
  EXPECT_EQ(Visited("UpdateDelphiItem"), (Names{"U", "A", "B", "B1", "C", "D"}));
  EXPECT_EQ(Visited("ShowStatus(updating)"), (Names{"U", "A", "B", "B1", "C", "D"}));
  EXPECT_EQ(root->Script.calls.front(), "U.BeginChanges");
  EXPECT_EQ(root->Script.calls[root->Script.calls.size() - 2], "U.SaveChanges");
  EXPECT_EQ(root->Script.calls.back(), "U.EndChanges(true)");
  EXPECT_EQ(symbols::theSymbolProgress, nullptr);
  EXPECT_EQ(Logged("error"), Names{});
}

// The error is caught at B's own guard. That costs B its remaining steps, including its child B1,
// but the loop in U goes on to C and D, and the unit is still saved.
TEST_F(WalkTest, AFailingUpdateIsLoggedWithItsStageAndTheWalkGoesOnWithTheNextSibling) {
  root->Script.failures["B.UpdateDelphiItem"] = "Cannot update";
  unit->ForwardEngineerSymbol();
  EXPECT_EQ(Logged("error"), (Names{"Cannot update|while updating U.B"}));
  EXPECT_EQ(Visited("UpdateDelphiItem"), (Names{"U", "A", "B", "C", "D"})) << "B1 is not visited";
  EXPECT_TRUE(Called("U.SaveChanges"));
}

// The status of C is shown before C's guard is entered, so the error passes to U's guard around
// the loop over its children. That ends the loop, which is why D is lost here, unlike after a
// failure inside a child's own step.
TEST_F(WalkTest, AFailureBeforeAChildsGuardIsTheParentsAndEndsItsLoop) {
  root->Script.failures["C.ShowStatus(updating)"] = "No status";
  unit->ReverseEngineerSymbol();
  EXPECT_EQ(Logged("error"), (Names{"No status|while updating children of U"}));
  EXPECT_EQ(Visited("UpdateRoseItem"), (Names{"U", "A", "B", "B1"})) << "D is skipped";
}

// Pairs the scripted call that fails with the one error line expected in the log.
struct StageCase {
  const char* failure;
  const char* logged;
};

class WalkStageTest : public WalkTest, public ::testing::WithParamInterface<StageCase> {};

// A has no Delphi item (created), D no model item (removed); the others are updated.
TEST_P(WalkStageTest, EachStageNamesItsStep) {
  // Forward engineering picks the step from the side that is missing: A without a Delphi item is
  // created in the code, D without a model item is removed from it.
  Symbol("A")->SetDelphiItem(nullptr);
  Symbol("D")->AssignRoseItem(rose::Item());
  root->Script.failures[GetParam().failure] = "x";
  unit->ForwardEngineerSymbol();
  EXPECT_EQ(Logged("error"), (Names{GetParam().logged}));
}

// The last case differs in kind: B's status comes before B's guard, so the stage named is the
// parent's loop. The third-level symbol shows that the text uses the full path, U.B.B1.
INSTANTIATE_TEST_SUITE_P(Stages, WalkStageTest,
                         ::testing::Values(StageCase{"A.CreateDelphiItem", "x|while creating U.A"},
                                           StageCase{"B1.UpdateDelphiItem", "x|while updating U.B.B1"},
                                           StageCase{"D.CommentOutDelphiItem", "x|while removing U.D"},
                                           StageCase{"B.ShowStatus(updating)", "x|while updating children of U"}));

TEST_F(WalkTest, WhenErrorsAreRaisedTheErrorClimbsWithOneContextLinePerLevel) {
  root->Script.failures["B1.UpdateDelphiItem"] = "Cannot update";
  // With logging of errors off, the guards add their stage to the error and raise it again. It
  // starts at B1, passes the child loop of B and then that of U, which gives three context lines,
  // separated by carriage returns.
  core::theEventLog->SetLogErrors(false);
  const auto before = TSourceFileStack::Entries();
  EXPECT_EQ(MessageOf([&] { unit->ForwardEngineerSymbol(); }),
            "Cannot update\rwhile updating U.B.B1\rwhile updating children of U.B\rwhile updating children of U");
  EXPECT_EQ(Visited("UpdateDelphiItem"), (Names{"U", "A", "B", "B1"}));
  EXPECT_FALSE(Called("U.SaveChanges")) << "nothing is saved while an exception unwinds";
  // The changes are closed although nothing was saved, so the begin made at the start never stays
  // open.
  EXPECT_TRUE(Called("U.EndChanges(true)"));
  EXPECT_EQ(TSourceFileStack::Entries(), before);
  EXPECT_EQ(symbols::theSymbolProgress, nullptr) << "the report is freed";
  // The log is global; the setting is put back for the tests that follow.
  core::theEventLog->SetLogErrors(true);
}

// An obsolete symbol is no ordinary failure: even with errors being logged, the guards let it
// through without a log entry or context lines, and the caller gets the bare message.
TEST_F(WalkTest, AnObsoleteSymbolLeavesTheWalkAndTheGuardsPutTheStackAndTheReportRight) {
  symbols::TSymbolProgress::TTime now{};
  // Every reading of the clock moves it on by five seconds, so the progress report has time to
  // write lines. Otherwise a missing total would prove nothing, as short walks have none anyway.
  symbols::TSymbolProgress::SetClock([&] { return now += std::chrono::seconds(5); });
  root->Script.failures["B.UpdateDelphiItem"] = "obsolete:File has changed: U.pas";
  // The second round starts with the file already current. The stack must come back to exactly
  // that entry, neither losing it nor gaining another.
  for (bool alreadyCurrent : {false, true}) {
    SCOPED_TRACE(alreadyCurrent);
    // Both rounds use the same tree, so the records of the first are cleared before the second is
    // judged.
    root->Script.calls.clear();
    display.lines.clear();
    std::unique_ptr<delphi::TCurrentSourceFile> outer;
    if (alreadyCurrent) outer = std::make_unique<delphi::TCurrentSourceFile>(*file);
    const auto before = TSourceFileStack::Entries();
    try {
      unit->ForwardEngineerSymbol();
      ADD_FAILURE() << "no exception";
    } catch (const symbols::EObsoleteSymbol& error) {
      EXPECT_EQ(error.Message(), "File has changed: U.pas");
    }
    EXPECT_EQ(TSourceFileStack::Entries(), before);
    EXPECT_EQ(symbols::theSymbolProgress, nullptr);
    EXPECT_EQ(Visited("UpdateDelphiItem"), (Names{"U", "A", "B"}));
    EXPECT_FALSE(Called("U.SaveChanges"));
    EXPECT_EQ(Logged("error"), Names{});
    for (const std::string& line : Logged("inform")) EXPECT_EQ(line.find("Total of"), std::string::npos) << line;
  }
}

// A symbol in this state is passed over together with its subtree, so neither B nor B1 appears.
// The forward walk does not reset the state, and the reverse walk skips them as well.
TEST_F(WalkTest, SymbolsCreatedInThisPassAreSkippedWithTheirChildren) {
  Symbol("B")->SetState(TSymbolState::CreatedInThisPass);
  unit->ForwardEngineerSymbol();
  EXPECT_EQ(Visited("UpdateDelphiItem"), (Names{"U", "A", "C", "D"}));
  unit->ReverseEngineerSymbol();
  EXPECT_EQ(Visited("UpdateRoseItem"), (Names{"U", "A", "C", "D"}));
}

// The two directions mirror each other: forward, a symbol without a model item has its code
// commented out; in reverse, one without a Delphi item has its model item deleted. The obsolete
// symbol itself stays in its parent's list, which is why it can still be fetched here.
TEST_F(WalkTest, ASymbolWhoseOtherSideIsGoneIsMarkedObsoleteAndItsChildrenAreNotVisited) {
  root->Script.actions["B.CommentOutDelphiItem"] = [](TSourceSymbol&) {};
  Symbol("B")->AssignRoseItem(rose::Item());
  unit->ForwardEngineerSymbol();
  EXPECT_EQ(Symbol("B")->GetState(), TSymbolState::Obsolete);
  EXPECT_EQ(Symbol("B")->GetDelphiItem(), nullptr);
  EXPECT_TRUE(Called("B.CommentOutDelphiItem"));
  EXPECT_EQ(Symbol("B")->ChildCount(), 0) << "its children are freed";
  EXPECT_EQ(Visited("UpdateDelphiItem"), (Names{"U", "A", "C", "D"}));

  Symbol("C")->SetDelphiItem(nullptr);
  unit->ReverseEngineerSymbol();
  EXPECT_EQ(Symbol("C")->GetState(), TSymbolState::Obsolete);
  EXPECT_TRUE(Called("C.DeleteRoseItem"));
}

// B1 needs its parent's item first, so B is created before it. Each creation has its own begin and
// end on U, the unit that owns the file.
TEST_F(WalkTest, MissingItemsAreMadeAncestorsFirstInsideTheirChanges) {
  Symbol("B")->SetDelphiItem(nullptr);
  Symbol("B1")->SetDelphiItem(nullptr);
  // B receives an item from its action, so that it counts as present when B1's turn comes.
  root->Script.actions["B.CreateDelphiItem"] = [this](TSourceSymbol& b) { b.SetDelphiItem(file.get()); };
  Symbol("B1")->EnsureDelphiItem(false);
  EXPECT_EQ(root->Script.calls, (Names{"U.BeginChanges", "B.CreateDelphiItem", "U.EndChanges(true)", "U.BeginChanges",
                                       "B1.CreateDelphiItem", "U.EndChanges(true)"}))
      << "a member's changes are its unit's; without update nothing is updated";
  root->Script.calls.clear();
  Symbol("D")->AssignRoseItem(rose::Item());
  root->Script.failures["D.CreateRoseItem"] = "read only";
  // Outside a walk there is no stage guard, so the message arrives without context lines. The
  // current-file stack must still be empty afterwards.
  EXPECT_EQ(MessageOf([&] { Symbol("D")->EnsureRoseItem(true); }), "read only");
  EXPECT_EQ(TSourceFileStack::Entries(), std::vector<delphi::TDelphiSourceFile*>{});
}

// The walk starts at B1 and needs an item for its parent B. That step fails before B1 has entered
// its creating or updating stage, so the error carries the general word "processing".
TEST_F(WalkTest, AFailureOfTheParentsCreationIsReportedAsProcessing) {
  Symbol("B")->SetDelphiItem(nullptr);
  root->Script.failures["B.CreateDelphiItem"] = "no room";
  TTestSymbol* b = Symbol("B");
  b->ChildAt(1)->ForwardEngineerTree();
  EXPECT_EQ(Logged("error"), (Names{"no room|while processing U.B.B1"}));
}

// The model now holds A alone, while the code has five variables. A is made from the model first
// and the code's A joins it; the other four are then added from the code in source order.
TEST_F(WalkTest, RefreshReadsTheModelSideFirstAndReportsHowItEnded) {
  LoadModel(R"({"logical": {"name": "Logical View", "id": "0000000000A0",
    "classes": [{"id": "0000000000C1", "name": "U", "attributes": [{"id": "000000000011", "name": "A"}]}]}})");
  TTestUnit* fresh = AddChild<TTestUnit>(*root, root->Children, "Old");
  fresh->SetRoseItem(Find("U"));
  fresh->SetDelphiItem(file.get());
  // The warning is logged before the refresh and still decides how its end is reported. Clearing
  // the display removes the line shown, not the log's memory of it.
  core::theEventLog->Warning("before");
  display.lines.clear();
  fresh->RefreshSymbol();
  EXPECT_EQ(fresh->Name(), "U") << "named from the model";
  std::vector<std::string> names;
  for (TSourceSymbol* child : fresh->Children) names.push_back(child->Name());
  EXPECT_EQ(names, (Names{"A", "B", "B1", "C", "D"}));
  EXPECT_TRUE(fresh->Children.GetItem(1)->PeekRoseItem()) << "the model's A met the unit's A";
  // The first line still says Old because the status is shown before the symbol takes its name
  // from the model.
  EXPECT_EQ(Logged("inform"), (Names{"Refreshing Old...", "Refreshing complete, with warnings"}));
  // An error outranks the earlier warning in the closing text, and after the log is cleared
  // neither is mentioned.
  core::theEventLog->Error("failed");
  symbols::StatusComplete("Refreshing");
  EXPECT_EQ(Logged("inform").back(), "Refreshing complete, with errors");
  core::theEventLog->Clear();
  symbols::StatusComplete("Refreshing");
  EXPECT_EQ(Logged("inform").back(), "Refreshing complete");
}

// ---- progress on an injected clock

class ProgressTest : public TSymbolTest {
 protected:
  void SetUp() override {
    TSymbolTest::SetUp();
    // The clock reads the fixture's field, so a test sets the time in whole seconds and needs no
    // waiting.
    symbols::TSymbolProgress::SetClock([this] { return symbols::TSymbolProgress::TTime(std::chrono::seconds(now)); });
    symbol = AddChild(*root, root->Children, "Here");
  }
  // Steps at the given seconds after the start.
  void StepAt(std::initializer_list<int> seconds) {
    // The time is set before the step, because the step reads the clock to decide on a line.
    for (int s : seconds) {
      now = s;
      symbols::ProgressStep(*symbol);
    }
  }
  int now = 0;
  TTestSymbol* symbol = nullptr;
};

// The last step is seven seconds after the start, one short of the interval. The steps are counted
// all the same, but a total is written only if a line was written before.
TEST_F(ProgressTest, AWalkShorterThanTheIntervalWritesNoLineAndNoTotal) {
  symbols::BeginProgress();
  StepAt({0, 1, 5, 7});
  EXPECT_EQ(symbols::theSymbolProgress->Count(), 4);
  symbols::EndProgress();
  EXPECT_EQ(Logged("inform"), Names{});
  EXPECT_EQ(symbols::theSymbolProgress, nullptr);
}

// The line at 8 counts the third step. Those at 10 and 15 are two and seven seconds after it and
// stay silent; 16 is eight seconds after and reports six items, and 30 reports seven. The end adds
// the total.
TEST_F(ProgressTest, ALineAtTheFirstStepEightSecondsAfterTheLastThenTheTotal) {
  symbols::BeginProgress();
  StepAt({0, 3, 8, 10, 15});
  EXPECT_EQ(Logged("inform"), (Names{"   3 items processed. Now at Here..."}));
  EXPECT_NE(std::find(display.calls.begin(), display.calls.end(), "Show"), display.calls.end());
  StepAt({16, 30});
  symbols::EndProgress();
  EXPECT_EQ(Logged("inform"), (Names{"   3 items processed. Now at Here...", "   6 items processed. Now at Here...",
                                     "   7 items processed. Now at Here...", "   Total of 7 items processed."}));
}

// The second begin at 10 clears the count and the reported flag and measures from there. The step
// at 12 is two seconds later, so it writes no line, and without a line there is no total either.
TEST_F(ProgressTest, ABeginWhileAReportRunsStartsItsCountAgain) {
  symbols::BeginProgress();
  StepAt({0, 9});
  now = 10;
  symbols::BeginProgress();
  EXPECT_EQ(symbols::theSymbolProgress->Count(), 0);
  EXPECT_FALSE(symbols::theSymbolProgress->Reported());
  StepAt({12});
  symbols::EndProgress();
  EXPECT_EQ(Logged("inform"), (Names{"   2 items processed. Now at Here..."})) << "no total after the reset";
  StepAt({40});  // no report running: nothing
  symbols::EndProgress();
  EXPECT_EQ(Logged("inform").size(), 1u);
}

// The interval is broken into hours, minutes and seconds. 3661 is 1:01:01 and survives, while
// 90061 is 25:01:01, whose hour wraps to 1 and gives 3661 again.
TEST_F(ProgressTest, TheIntervalIsATimeOfDay) {
  EXPECT_EQ(symbols::TSymbolProgress(8).Interval(), std::chrono::seconds(8));
  EXPECT_EQ(symbols::TSymbolProgress(3661).Interval(), std::chrono::seconds(3661));
  EXPECT_EQ(symbols::TSymbolProgress(90061).Interval(), std::chrono::seconds(3661)) << "hours modulo 24";
}

// A line was already written at 9, so a normal end would add the total. Its absence shows that
// leaving by an exception frees the report without finishing it.
TEST_F(ProgressTest, AScopeLeftByAnExceptionFreesTheReportWithoutItsTotal) {
  try {
    symbols::TSymbolProgressScope progress;
    StepAt({0, 9});
    throw tw::Exception("stop");
  } catch (const tw::Exception&) {
  }
  EXPECT_EQ(symbols::theSymbolProgress, nullptr);
  EXPECT_EQ(Logged("inform"), (Names{"   2 items processed. Now at Here..."}));
}

}  // namespace
}  // namespace tw::test
