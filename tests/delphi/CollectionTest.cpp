// Item collections, separated lists, token lists, directives, visitors and names.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "delphi/Names.h"
#include "delphi/SourceFile.h"
#include "delphi/Tokens.h"
#include "tests/delphi/TestTree.h"
#include "tests/support/SourceFileStackFixture.h"

namespace tw::test {
namespace {

using namespace tw::delphi;

// A token that counts how many of its kind are alive, to see who frees what.
class TCountedToken : public TDelphiSourceToken {
 public:
  // The counter goes up here and down in the destructor, so alive is the number of these tokens
  // that currently exist.
  explicit TCountedToken(std::string_view text) : TDelphiSourceToken(" ", text) { ++alive; }
  ~TCountedToken() override { --alive; }
  static int alive;
};
// Shared by the whole program, so a test that reads it has to set it back to 0 first.
int TCountedToken::alive = 0;

class CollectionTest : public TCurrentFileTest {
 protected:
  // Builds the list with plain Add, so the separators come from the list itself: {"A", "B"}
  // becomes three entries, "A", ", " and "B".
  static std::unique_ptr<TDelphiSimpleNameList> ListOf(std::initializer_list<const char*> names) {
    auto list = std::make_unique<TDelphiSimpleNameList>();
    for (const char* name : names) list->Add(std::make_unique<TDelphiSimpleName>(name));
    return list;
  }
};

// ---- the owning collection

TEST_F(CollectionTest, IndexesOutsideTheListRaiseWithTheIndex) {
  // Positions count from 1. With one entry, 0 and 2 are both out of range for reading and
  // extracting, while InsertAt also accepts Count + 1 to append, so 3 is the first position it
  // refuses.
  TDelphiSourceItemCollection list;
  list.Add(std::make_unique<TDelphiSourceToken>("a"));
  EXPECT_EQ(MessageOf([&] { list.GetItem(0); }),
            "Internal Error: TDelphiSourceItemCollection: collection index out of range: 0");
  EXPECT_EQ(MessageOf([&] { list.Extract(2); }),
            "Internal Error: TDelphiSourceItemCollection: collection index out of range: 2");
  EXPECT_EQ(MessageOf([&] { list.InsertAt(3, nullptr); }),
            "Internal Error: TDelphiSourceItemCollection: collection index out of range: 3");
  // ItemAt counts names and not entries. Two names make three entries, so 3 would be a valid entry
  // position but is one past the last name. The message carries the class of the actual object and
  // the index as it was passed.
  EXPECT_EQ(MessageOf([&] { ListOf({"A", "B"})->ItemAt(3); }),
            "Internal Error: TDelphiSimpleNameList: collection index out of range: 3");
}

TEST_F(CollectionTest, InsertSetReplaceExtractAndFind) {
  TDelphiSourceItemCollection list;
  list.Add(std::make_unique<TDelphiSourceToken>("b"));
  // InsertAt puts the new entry before the one at that position, so "b" becomes "a", "b". The next
  // call passes Count + 1, which is 3, and appends "D" with a blank in front.
  list.InsertAt(1, std::make_unique<TDelphiSourceToken>("a"));
  list.InsertAt(3, std::make_unique<TDelphiSourceToken>(" ", "D"));
  EXPECT_EQ(list.GetText(), "ab D");
  // The text search ignores case and the leading blank, so "d" finds " D". A text that is not in
  // the list gives -1.
  EXPECT_EQ(list.IndexOfText("d"), 3);
  EXPECT_EQ(list.IndexOfText("x"), -1);

  auto c = std::make_unique<TDelphiSourceToken>(" ", "c");
  // The plain pointer is kept because SetItem takes over ownership. It stays usable for look-ups
  // as long as the list, or whoever extracted the token, keeps it alive.
  TDelphiSourceItem* cItem = c.get();
  std::unique_ptr<TDelphiSourceItem> old = list.SetItem(3, std::move(c));
  EXPECT_EQ(old->GetText(), "D") << "SetItem hands the old item back";
  EXPECT_EQ(list.IndexOf(cItem), 3);
  EXPECT_EQ(list.IndexOf(old.get()), -1);
  // Removing an item that is not in the list gives back null instead of raising, unlike an index
  // out of range.
  EXPECT_EQ(list.Remove(old.get()), nullptr);

  // From here the list goes from "a b c" to "A b c", and after Extract(2) to "A c". Extract closes
  // the gap, so "c" moves from position 3 to 2.
  list.Replace(1, std::make_unique<TDelphiSourceToken>("A"));
  std::unique_ptr<TDelphiSourceItem> extracted = list.Extract(2);
  EXPECT_EQ(extracted->GetText(), "b");
  EXPECT_EQ(list.GetSourceText(), "A c");
  // Remove hands ownership to a temporary that dies with this statement, so cItem must not be
  // dereferenced afterwards.
  EXPECT_EQ(list.Remove(cItem).get(), cItem);
  EXPECT_EQ(list.Count(), 1);
}

// IndexOf looks first where it found an item last: the answers must not depend on the order of the
// look-ups or on the edits between them.
TEST_F(CollectionTest, IndexOfAnswersThePositionWhateverTheOrderOfLookUpsAndEdits) {
  TDelphiSourceItemCollection list;
  std::vector<TDelphiSourceItem*> items;
  for (const char* text : {"a", "b", "c", "d", "e"}) {
    // The vector holds plain pointers for comparing, and the list becomes the owner on the next
    // line. Extracted items stay alive in c and e, which keeps every pointer in the vector valid
    // to the end of the test.
    items.push_back(new TDelphiSourceToken(text));
    list.Add(std::unique_ptr<TDelphiSourceItem>(items.back()));
  }
  // Walks forward, repeats an item, walks backward and then jumps, so the wanted item lies after,
  // at and before the one found last. The vector counts from 0 and the list from 1, hence order +
  // 1.
  for (const int order : {0, 1, 2, 3, 4, 4, 3, 2, 1, 0, 2, 0, 4}) EXPECT_EQ(list.IndexOf(items[order]), order + 1);

  // Finding "c" at 3 first makes 3 the last position found. The Extract then puts "d" there, so a
  // remembered position that was trusted without comparing the entry would give a wrong answer for
  // "c".
  EXPECT_EQ(list.IndexOf(items[2]), 3);
  std::unique_ptr<TDelphiSourceItem> c = list.Extract(3);  // a b d e
  EXPECT_EQ(list.IndexOf(items[2]), -1);
  EXPECT_EQ(list.IndexOf(items[3]), 3);
  list.InsertAt(1, std::move(c));  // c a b d e
  EXPECT_EQ(list.IndexOf(items[3]), 4);
  EXPECT_EQ(list.IndexOf(items[2]), 1);
  EXPECT_EQ(list.IndexOf(items[4]), 5);
  // The last item found was at 5, and extracting it leaves four entries. The next look-up
  // therefore starts from a remembered position that lies beyond the end.
  std::unique_ptr<TDelphiSourceItem> e = list.Extract(5);
  EXPECT_EQ(list.IndexOf(e.get()), -1);
  EXPECT_EQ(list.IndexOf(items[1]), 3);

  // Empty entries are allowed and take up a position, so the one inserted at the front moves "d"
  // from 4 to 5.
  list.Add(nullptr);
  list.InsertAt(1, nullptr);  // none c a b d none
  EXPECT_EQ(list.IndexOf(items[3]), 5);
  // Position 6 is empty too and is nearer to the last find at 5, but the answer must still be the
  // first one.
  EXPECT_EQ(list.IndexOf(nullptr), 1) << "none is always the first empty entry";
}

TEST_F(CollectionTest, ClearFreesTheItemsForgetHandsThemToTheNewOwner) {
  TCountedToken::alive = 0;
  {
    TDelphiSourceItemCollection list;
    for (const char* word : {"a", "b", "c"}) list.Add(std::make_unique<TCountedToken>(word));
    EXPECT_EQ(TCountedToken::alive, 3);
    // Forget returns the entries in a container that counts from 0, so items[1] is the second
    // token. The list is empty afterwards and can be filled again.
    TDelphiSourceItemCollection::TItems items = list.Forget();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(TCountedToken::alive, 3) << "Forget frees nothing";
    EXPECT_EQ(items[1]->GetText(), "b");
    for (auto& item : items) list.Add(std::move(item));
    list.Clear();
    EXPECT_EQ(TCountedToken::alive, 0);
    // One token is left in the list on purpose, so that the closing brace tests the destructor and
    // not Clear.
    list.Add(std::make_unique<TCountedToken>("d"));
  }
  EXPECT_EQ(TCountedToken::alive, 0) << "the collection frees its items when destroyed";
}

TEST_F(CollectionTest, TakeAllMovesTheEntries) {
  TDelphiTokens first(std::make_unique<TDelphiSourceToken>("a"));
  TDelphiTokens second;
  second.AddWord("b");
  second.AddWord("c");
  // The entries are appended in their order and the source list is left empty, so each token has
  // one owner.
  first.TakeAll(second);
  EXPECT_EQ(second.Count(), 0);
  EXPECT_EQ(first.GetSourceText(), "a b c");
  int visited = 0;
  // Iterating gives plain pointers while the list keeps ownership. The comparison adds 1 for each
  // entry that is not empty.
  for (TDelphiSourceItem* item : first) visited += item != nullptr;
  EXPECT_EQ(visited, 3);
}

class TStopAtSecond : public TDelphiSourceItemVisitor {
 public:
  void Visit(TDelphiSourceItem* item) override {
    visited.push_back(item->GetText());
    // Done is set during the second visit, and ForEach has to notice it before it goes on to a
    // third.
    if (visited.size() == 2) Done = true;
  }
  std::vector<std::string> visited;
};

TEST_F(CollectionTest, ForEachStopsAsSoonAsTheVisitorIsDone) {
  const auto list = ListOf({"A", "B", "C", "D"});
  TStopAtSecond visitor;
  list->ForEach(visitor);
  // ForEach visits entries and not just names, so the second visit is the separator and "B" is not
  // reached.
  EXPECT_EQ(visitor.visited, (std::vector<std::string>{"A", ", ", }));
  TStopAtSecond again;
  // With Done set beforehand not even the first entry may be visited, so ForEach has to test it
  // before each visit and not after.
  again.Done = true;
  list->ForEach(again);
  EXPECT_TRUE(again.visited.empty());
}

TEST_F(CollectionTest, CollectionsHaveNoChildrenButTheirTokens) {
  const auto list = ListOf({"A", "B"});
  // A list raises when asked for its children, yet its first and last tokens are still found
  // through its entries. An empty collection gives null for them.
  EXPECT_EQ(MessageOf([&] { list->Children(); }), "Internal Error: TDelphiSimpleNameList: Children not defined");
  EXPECT_EQ(list->FirstTokenOf()->GetText(), "A");
  EXPECT_EQ(list->LastTokenOf()->GetText(), "B");
  EXPECT_EQ(TDelphiSourceItemCollection().FirstTokenOf(), nullptr);
}

// ---- separated lists

struct RemoveCase {
  std::vector<const char*> names;
  // Counts names from 1 and ignores separators.
  int index;
  const char* remaining;
};

class RemoveItemAt : public CollectionTest, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(RemoveItemAt, KeepsItemSeparatorItemAndFreesOneSeparator) {
  auto list = std::make_unique<TDelphiSimpleNameList>();
  for (const char* name : GetParam().names) list->Add(std::make_unique<TDelphiSimpleName>(name));
  std::unique_ptr<TDelphiSourceItem> removed = list->RemoveItemAt(GetParam().index);
  // The vector counts from 0 and the index from 1, hence the subtraction.
  EXPECT_EQ(removed->GetText(), GetParam().names[static_cast<std::size_t>(GetParam().index - 1)]);
  EXPECT_EQ(list->GetSourceText(), GetParam().remaining);
  // n names need n - 1 separators, which makes 2n - 1 entries: "A, C" has 2 names and 3 entries.
  // For an empty list the formula would give -1, so that case is handled apart.
  EXPECT_EQ(list->Count(), list->ItemCount() == 0 ? 0 : 2 * list->ItemCount() - 1);
  // NameAt raises when it meets an entry of another class, so this loop also fails if a separator
  // has slipped into the place of a name.
  for (int i = 1; i <= list->ItemCount(); ++i) EXPECT_NE(list->NameAt(i), nullptr);
}

// Removing the first name has to drop the separator after it and removing the last the one before
// it. A single name has no separator to drop.
INSTANTIATE_TEST_SUITE_P(Cases, RemoveItemAt,
                         ::testing::Values(RemoveCase{{"A", "B", "C"}, 1, "B, C"},
                                           RemoveCase{{"A", "B", "C"}, 2, "A, C"},
                                           RemoveCase{{"A", "B", "C"}, 3, "A, B"},
                                           RemoveCase{{"A", "B"}, 1, "B"},
                                           RemoveCase{{"A"}, 1, ""}));

TEST_F(CollectionTest, SeparatedListLayout) {
  auto list = ListOf({"A", "B", "C"});
  EXPECT_EQ(list->GetSourceText(), "A, B, C");
  EXPECT_EQ(list->Count(), 5);
  EXPECT_EQ(list->ItemCount(), 3);
  EXPECT_EQ(TDelphiSimpleNameList().ItemCount(), 0);
  EXPECT_EQ(list->ItemAt(3)->GetText(), "C");
  EXPECT_EQ(list->SeparatorBefore(1), nullptr);
  // A separator needs a name in front of it, so an empty list refuses the call instead of starting
  // with a comma.
  EXPECT_EQ(MessageOf([] { TDelphiSimpleNameList().AddWithSeparator(std::make_unique<TDelphiSourceToken>(","),
                                                                    std::make_unique<TDelphiSimpleName>("A")); }),
            "Internal Error: TDelphiSimpleNameList: AddWithSeparator requires Count > 0");

  auto more = ListOf({"D", "E"});
  // The join needs a separator of its own between "C" and "D", because neither list brings one for
  // that place.
  list->TakeAllItems(*more);
  EXPECT_EQ(list->GetSourceText(), "A, B, C, D, E");
  EXPECT_EQ(more->Count(), 0);
  list->DeleteItemAndFree(5);
  EXPECT_EQ(list->GetSourceText(), "A, B, C, D");
}

TEST_F(CollectionTest, ParsedListsReadWithTheSeparatorText) {
  // The positions below are line, column and length in this text: "Classes" is {1, 1, 7}, the dot
  // {1, 13, 1} and "TList" {1, 15, 5}. The text has to be loaded before the tokens are read.
  file_.LoadFromText("Classes {x} . TList\nA,B");
  // The parser's name spans its token and takes it over.
  auto name = std::make_unique<TDelphiQualifiedName>(
      std::make_unique<TDelphiSimpleName>(std::make_unique<TDelphiSourceToken>(TDelphiSourcePosition{1, 1, 7})));
  name->AddWithSeparator(std::make_unique<TDelphiSourceToken>(TDelphiSourcePosition{1, 13, 1}),
                         std::make_unique<TDelphiSimpleName>(TDelphiSourcePosition{1, 15, 5}));
  // Entry 2 is the dot, while PartAt(2) below is "TList", which is entry 3. The gap between two
  // positions, comment included, becomes the leading text of the later token.
  static_cast<TDelphiSourceToken*>(name->GetItem(2))->SetLeading(TDelphiRawToken::WhiteSpaceBetween({1, 1, 7}, {1, 13, 1}));
  name->PartAt(2)->SetLeading(TDelphiRawToken::WhiteSpaceBetween({1, 13, 1}, {1, 15, 5}));
  EXPECT_EQ(name->GetSourceText(), "Classes {x} . TList");
  EXPECT_EQ(name->GetText(), "Classes.TList");
  EXPECT_EQ(name->SeparatorBefore(2)->GetText(), ".");

  TDelphiSimpleNameList list(std::make_unique<TDelphiSimpleName>(TDelphiSourcePosition{2, 1, 1}));
  list.AddWithSeparator(std::make_unique<TDelphiSourceToken>(TDelphiSourcePosition{2, 2, 1}),
                        std::make_unique<TDelphiSimpleName>(TDelphiSourcePosition{2, 3, 1}));
  EXPECT_EQ(list.GetSourceText(), "A,B");
  // The source text keeps the comma as it was written, while GetText joins the names with the
  // list's own ", ".
  EXPECT_EQ(list.GetText(), "A, B");
}

// ---- token lists and directives

TEST_F(CollectionTest, DirectiveValues) {
  TDelphiDirectives message;
  // The value is trimmed, and the directive brings its own semicolon in front.
  message.AddDirectiveValue("message", " WM_PAINT ");
  EXPECT_EQ(message.GetSourceText(), "; message WM_PAINT");
  EXPECT_TRUE(message.HasDirective("MESSAGE"));
  EXPECT_EQ(message.DirectiveValue("message"), "WM_PAINT");
  // A directive's value is simply the token after it. An absent directive gives an empty text as
  // well, so the result alone does not tell the two cases apart.
  EXPECT_EQ(message.DirectiveValue("WM_PAINT"), "") << "the last token has no value";
  EXPECT_EQ(message.DirectiveValue("dispid"), "");

  TDelphiDirectives override;
  override.AddDirective("override", true);
  // A false flag or an empty word adds nothing, not even the semicolon. The list keeps two tokens,
  // ";" and "override", which puts the word at position 2.
  override.AddDirective("virtual", false);
  override.AddDirective("", true);
  EXPECT_EQ(override.GetSourceText(), "; override");
  EXPECT_EQ(override.DirectiveValue("override"), "");
  EXPECT_EQ(override.IndexOfWord("override"), 2);

  TDelphiDirectives nothing;
  // A blank value drops the whole entry, so no keyword is left standing without its value.
  nothing.AddDirectiveValue("dispid", "   ");
  nothing.AddSpecifier("", true);
  nothing.AddSpecifierValue("read", "");
  EXPECT_EQ(nothing.Count(), 0);

  TDelphiDirectives specifiers;
  // Specifiers differ from directives in having no semicolon. Each token brings a leading blank,
  // and GetText leaves out the one before the first token.
  specifiers.AddSpecifierValue("read", " FName ");
  specifiers.AddSpecifier("nodefault", true);
  EXPECT_EQ(specifiers.GetSourceText(), " read FName nodefault");
  EXPECT_EQ(specifiers.GetText(), "read FName nodefault");
}

TEST_F(CollectionTest, EntriesOfAnotherClassAreAFailedConversion) {
  TDelphiTokens tokens;
  // Adding does not check the class of the entry. The check comes when a typed accessor such as
  // TokenAt or NameAt reads it.
  tokens.Add(std::make_unique<TDelphiSimpleNameList>());
  EXPECT_EQ(MessageOf([&] { tokens.TokenAt(1); }), "Invalid class typecast");
  TDelphiQualifiedNameList names;
  names.AddItem(std::make_unique<TDelphiSourceToken>("x"));
  EXPECT_EQ(MessageOf([&] { names.NameAt(1); }), "Invalid class typecast");

  class TCollect : public TDelphiNameVisitor {
   public:
    void VisitName(TDelphiQualifiedName* name) override { seen += name->GetText() + ";"; }
    std::string seen;
  } visitor;
  TDelphiQualifiedNameList list(TDelphiQualifiedName::CreateFromText("System.Classes"));
  list.Add(TDelphiQualifiedName::CreateFromText("SysUtils"));
  TDelphiSourceItemCollection items;
  items.Add(TDelphiQualifiedName::CreateFromText("A.B"));
  items.ForEach(visitor);
  // Checked before the failing ForEach below, which can already add to seen before it reaches the
  // separator.
  EXPECT_EQ(visitor.seen, "A.B;");
  EXPECT_EQ(list.GetText(), "System.Classes, SysUtils");
  EXPECT_EQ(MessageOf([&] { list.ForEach(visitor); }), "Invalid class typecast") << "a separator is no name";
}

// ---- qualified names

struct FromTextCase {
  const char* text;
  std::vector<std::string> parts;
};

class CreateFromText : public CollectionTest, public ::testing::WithParamInterface<FromTextCase> {};

TEST_P(CreateFromText, OnePartPerPieceBetweenDots) {
  const auto name = TDelphiQualifiedName::CreateFromText(GetParam().text);
  std::vector<std::string> parts;
  for (int i = 1; i <= name->ItemCount(); ++i) parts.push_back(name->PartAt(i)->GetText());
  EXPECT_EQ(parts, GetParam().parts);
  // Parts are joined by bare dots, so a name made from text must not start with a blank.
  EXPECT_FALSE(name->HasLeadingSpace());
}

// An empty piece before or between dots counts as a part, but a dot at the end adds none: "A..B"
// has three parts and "A." has one. An empty text gives a name without parts.
INSTANTIATE_TEST_SUITE_P(Cases, CreateFromText,
                         ::testing::Values(FromTextCase{"A.B", {"A", "B"}}, FromTextCase{"A..B", {"A", "", "B"}},
                                           FromTextCase{".A", {"", "A"}}, FromTextCase{"A.", {"A"}},
                                           FromTextCase{"", {}}, FromTextCase{"Unit1", {"Unit1"}}));

struct PredefinedCase {
  const char* text;
  bool predefined;
};

class IsPredefinedType : public CollectionTest, public ::testing::WithParamInterface<PredefinedCase> {};

TEST_P(IsPredefinedType, AloneOrAfterSystem) {
  EXPECT_EQ(TDelphiQualifiedName::CreateFromText(GetParam().text)->IsPredefinedType(), GetParam().predefined);
}

// Case does not matter, and the one qualifier accepted is System directly before the type.
// "A.Integer" fails on its qualifier, "A.B.Integer" on its extra part, and "System" alone is no
// type.
INSTANTIATE_TEST_SUITE_P(Cases, IsPredefinedType,
                         ::testing::Values(PredefinedCase{"Integer", true}, PredefinedCase{"integer", true},
                                           PredefinedCase{"System.Integer", true},
                                           PredefinedCase{"SYSTEM.INTEGER", true},
                                           PredefinedCase{"System.TObject", false},
                                           PredefinedCase{"A.B.Integer", false}, PredefinedCase{"A.Integer", false},
                                           PredefinedCase{"System", false}, PredefinedCase{"", false}));

TEST_F(CollectionTest, QualifiedNameOperations) {
  const auto name = TDelphiQualifiedName::CreateFromText("Classes.TList");
  EXPECT_TRUE(name->PartIs(2, "tlist"));
  EXPECT_TRUE(name->SameName(TDelphiQualifiedName::CreateFromText("CLASSES.tList").get()));
  EXPECT_FALSE(name->SameName(nullptr));
  EXPECT_TRUE(name->SameName(name.get()));
  // CreateFromIdentifier does not split at dots, so the whole text becomes one part.
  EXPECT_EQ(TDelphiQualifiedName::CreateFromIdentifier("A.B")->ItemCount(), 1);

  // The blanks sit on the outer edges, before the first part and after the last. They must survive
  // although two parts are replaced by one, so that the code around the name keeps its layout.
  name->PartAt(1)->SetLeadingText("\n  ");
  name->PartAt(2)->GetTrailing().SetImage(" ");
  name->ReplaceWithIdentifier("Contnrs.TObjectList");
  EXPECT_EQ(name->ItemCount(), 1);
  EXPECT_EQ(name->GetSourceText(), "\n  Contnrs.TObjectList ");
}

}  // namespace
}  // namespace tw::test
