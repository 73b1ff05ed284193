// Routine bodies: the fresh text, the class qualifier, forward and external bodies, the heading text,
// the documentation of a body, and round trips of parsed implementations.

#include <gtest/gtest.h>

#include <string>

#include "delphi/Documentation.h"
#include "delphi/RoutineBody.h"
#include "tests/delphi/RoutineTestSupport.h"

namespace tw::test {
namespace {

using namespace tw::delphi;
using core::TDelphiRoutineKind;
using Mode = TRoutineReader::TMode;

// The two leading line breaks separate the body from whatever precedes it. Setting a class name
// puts it and a dot before the routine name; setting an empty one removes both, which restores the
// first text exactly.
TEST(FreshBody, WritesAnEmptyBlockAfterABlankLine) {
  TDelphiRoutineBody body(TDelphiRoutineKind::Procedure, "Name", "");
  EXPECT_EQ(body.GetSourceText(), "\n\nprocedure Name;\nbegin\nend;");
  body.SetClassName("TClass");
  EXPECT_EQ(body.GetSourceText(), "\n\nprocedure TClass.Name;\nbegin\nend;");
  EXPECT_EQ(body.GetClassName(), "TClass");
  body.SetClassName("");
  EXPECT_EQ(body.GetSourceText(), "\n\nprocedure Name;\nbegin\nend;");
}

// The third constructor argument is the result type; the class qualifier is set separately, even
// when both are TFoo as here. The heading text leaves out the leading line breaks and the block.
TEST(FreshBody, OfAClassFunction) {
  TDelphiRoutineBody body(TDelphiRoutineKind::ClassFunction, "Make", "TFoo");
  body.SetClassName("TFoo");
  EXPECT_EQ(body.GetSourceText(), "\n\nclass function TFoo.Make : TFoo;\nbegin\nend;");
  EXPECT_FALSE(body.IsForward());
  EXPECT_EQ(body.GetHeadingText(), "class function TFoo.Make : TFoo;");
}

// These texts stress finding the end of a body: "case" and "try" have an "end" of their own that
// must not close the routine, and an "asm" block has no "begin". The external body has no block at
// all, and odd blanks such as "end ;" must survive.
const char* const kBodyTexts[] = {
    "procedure A; forward;",
    "procedure TFoo.Bar(const S: string);\nvar\n  I: Integer;\nbegin\n  for I := 1 to 2 do\n    case I of\n      1: ;\n    end;\nend;",
    "function Sum(A, B: Integer): Integer; stdcall;\nbegin\n  Result := A + B; { add }\nend;",
    "class procedure TFoo.Reset;  begin try Clear; finally Done; end end ;",
    "function MessageBox(W: HWND; T, C: PChar; F: UINT): Integer; stdcall; external 'user32.dll' name 'MessageBoxA';",
    "// about P\nprocedure P();\nasm\n  nop\nend;",
};

class BodyRoundTripTest : public TRoutineTest, public ::testing::WithParamInterface<const char*> {};

// The surrounding line breaks and the closing "end." must come back too, not just the body.
TEST_P(BodyRoundTripTest, WritesTheTextBack) {
  const std::string text = std::string("\n") + GetParam() + "\n\nend.\n";
  ParseMembers(text, Mode::Bodies);
  EXPECT_EQ(Written(), text);
  // Called for its effect on the parsed source, not for its result: looking up the comment must
  // leave the written text as it was.
  Body().Documentation();
  EXPECT_EQ(Written(), text);
}

INSTANTIATE_TEST_SUITE_P(Texts, BodyRoundTripTest, ::testing::ValuesIn(kBodyTexts));

// One body text, its two flags and its heading. With both flags false, the body is expected to
// have a block.
struct KindOfBodyCase {
  const char* name;
  const char* text;
  bool isForward;
  bool isExternal;
  const char* headingText;
};

// The heading text is rebuilt with single blanks but keeps the spelling: "A;  Forward;" becomes
// "A; Forward;". It includes directives and the whole external clause, and stops before local
// declarations, so "var X: Integer;" is left out.
const KindOfBodyCase kKindOfBodyCases[] = {
    {"Forward", "procedure A; forward;", true, false, "procedure A; forward;"},
    {"ForwardInCapitals", "procedure A;  Forward;", true, false, "procedure A; Forward;"},
    {"External", "function F: Integer; external 'lib.dll';", false, true, "function F: Integer; external 'lib.dll';"},
    {"ExternalAfterDirective", "procedure P; cdecl; external 'c' name 'p';", false, true,
     "procedure P; cdecl; external 'c' name 'p';"},
    {"Block", "procedure TFoo.Bar(A: Integer); virtual;\nvar X: Integer;\nbegin\nend;", false, false,
     "procedure TFoo.Bar(A: Integer); virtual;"},
};

class KindOfBodyTest : public TRoutineTest, public ::testing::WithParamInterface<KindOfBodyCase> {};

TEST_P(KindOfBodyTest, ReadsTheBodyText) {
  const TDelphiRoutineBody& body = ParseBody(GetParam().text);
  EXPECT_EQ(body.IsForward(), GetParam().isForward);
  EXPECT_EQ(body.IsExternal(), GetParam().isExternal);
  EXPECT_EQ(body.GetHeadingText(), GetParam().headingText);
  // A full body is followed by its block; the others by what follows them in their section.
  if (GetParam().isForward || GetParam().isExternal) {
    EXPECT_EQ(body.FollowingItem(), nullptr);
  } else {
    EXPECT_EQ(body.FollowingItem(), body.GetBodyToken());
  }
}

INSTANTIATE_TEST_SUITE_P(Bodies, KindOfBodyTest, ::testing::ValuesIn(kKindOfBodyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// className is both the name to set and the one GetClassName must return afterwards; empty means
// no qualifier.
struct ClassNameCase {
  const char* name;
  const char* text;
  const char* className;
  const char* expected;
};

// Removal takes the class name, the dot and the blanks around the dot, but keeps the gap after the
// keyword: "function  TFoo . Bar" becomes "function  Bar" with both blanks.
const ClassNameCase kClassNameCases[] = {
    {"Added", "\n  procedure Bar; begin end;", "TFoo", "\n  procedure TFoo.Bar; begin end;"},
    {"Replaced", "procedure TFoo.Bar; begin end;", "TBaz", "procedure TBaz.Bar; begin end;"},
    {"RemovedKeepsTheGap", "function  TFoo . Bar: Integer; begin end;", "", "function  Bar: Integer; begin end;"},
    {"RemovingNoneChangesNothing", "procedure Bar; begin end;", "", "procedure Bar; begin end;"},
};

class SetClassNameTest : public TRoutineTest, public ::testing::WithParamInterface<ClassNameCase> {};

// The body is fetched again for the last check, so the name is read from the edited source.
TEST_P(SetClassNameTest, EditsTheQualifier) {
  ParseBody(GetParam().text).SetClassName(GetParam().className);
  EXPECT_EQ(Written(), GetParam().expected);
  EXPECT_EQ(Body().GetClassName(), GetParam().className);
}

INSTANTIATE_TEST_SUITE_P(Names, SetClassNameTest, ::testing::ValuesIn(kClassNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// member counts from 1, and an empty documentation means that the comment in the text must not be
// credited to that body.
struct BodyDocumentationCase {
  const char* name;
  const char* text;
  int32_t member;
  const char* documentation;
};

const BodyDocumentationCase kBodyDocumentationCases[] = {
    {"Leading", "// about A\nprocedure A;\nbegin\nend;", 1, "about A"},
    // An empty line separates a comment from the heading («{ TFoo }» above a class's methods).
    {"NotAfterOneEmptyLine", "// about A\n\nprocedure A;\nbegin\nend;", 1, ""},
    {"NotAfterTwoEmptyLines", "{ about A }\n\n\nprocedure A;\nbegin\nend;", 1, ""},
    // A comment after a block belongs to its statements, one between heading and block too.
    {"NotAfterTheBlock", "procedure A;\nbegin\nend; // after A\n", 1, ""},
    {"NotBeforeTheBlock", "procedure A;\n// inside A\nbegin\nend;", 1, ""},
    {"AfterAForwardBody", "procedure A; forward; // after A\n", 1, "after A"},
    {"AfterAnExternalBody", "procedure A; external 'x'; // after A\n", 1, "after A"},
    {"NextBodysOwn", "procedure A;\nbegin\nend;\n\n{ about B }\nprocedure B;\nbegin\nend;", 2, "about B"},
};

class BodyDocumentationTest : public TRoutineTest, public ::testing::WithParamInterface<BodyDocumentationCase> {};

// The text is compared after the lookup, so even a comment that was examined and rejected has to
// stay in its place.
TEST_P(BodyDocumentationTest, FindsTheComment) {
  const std::string text = std::string(GetParam().text) + "\nend.";
  ParseMembers(text, Mode::Bodies);
  EXPECT_EQ(Member(GetParam().member).GetDocumentationText(), GetParam().documentation);
  EXPECT_EQ(Written(), text);
}

INSTANTIATE_TEST_SUITE_P(Comments, BodyDocumentationTest, ::testing::ValuesIn(kBodyDocumentationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The comment goes between the empty line and the heading. Above the empty line it would not be
// read back as B's documentation, since an empty line cuts a comment off from the heading.
TEST_F(TRoutineTest, ANewCommentGoesAboveTheBody) {
  ParseMembers("procedure A;\nbegin\nend;\n\nprocedure B;\nbegin\nend;\nend.", Mode::Bodies);
  Body(2).SetDocumentationText("Does B");
  EXPECT_EQ(Written(), "procedure A;\nbegin\nend;\n\n// Does B\nprocedure B;\nbegin\nend;\nend.");
}

// The class name and the routine name are held apart, so GetName gives "Make" without the
// qualifier.
TEST_F(TRoutineTest, AQualifiedBodyIsBuiltFromItsParts) {
  const TDelphiRoutineBody& body = ParseBody("class function TFoo.Make(A: Integer): TFoo; begin end;");
  EXPECT_EQ(body.GetKind(), TDelphiRoutineKind::ClassFunction);
  EXPECT_EQ(body.GetClassName(), "TFoo");
  EXPECT_EQ(body.GetName(), "Make");
  EXPECT_EQ(body.GetResultTypeName(), "TFoo");
  // The signature names the parameter types without the parameter names, the class or the result
  // type.
  EXPECT_EQ(body.GetSignature(), "Make (Integer)");
  ASSERT_NE(body.ParametersField(), nullptr);
  // The parameter list must point back to this very body, not merely to an equal one.
  EXPECT_EQ(body.ParametersField()->GetOwner(), &body);
}

}  // namespace
}  // namespace tw::test
