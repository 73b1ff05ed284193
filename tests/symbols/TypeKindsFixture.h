#pragma once
// A project whose unit Kinds declares a type of every kind that holds values or names one other
// type: an enumeration, sets, subranges (with a character range and an expression bound), aliases
// and a distinct type of a class, a class reference, a pointer, files, an array and a record. The
// unit Extra holds an enumeration of its own for references across units.

#include <map>
#include <string>

namespace tw::test {

inline const char kKindsProject[] = "program P;\nuses Kinds, Extra;\nbegin\nend.\n";

inline const char kKindsUnit[] =
    "unit Kinds;\n"
    "\n"
    "interface\n"
    "\n"
    "const\n"
    "  Max = 10;\n"
    "\n"
    "type\n"
    "  { The kinds of shape. }\n"
    "  TShapeKind = (skCircle, skSquare, skLine);\n"
    "  TShapes = set of TShapeKind;\n"
    "  TBytes = set of Byte;\n"
    "  TDigits = set of 0..9;\n"
    "  TSmall = 1..10;\n"
    "  TLetters = 'A'..'Z';\n"
    "  TIndex = 0..Max - 1;\n"
    "  TFoo = class\n"
    "  end;\n"
    "  TMyFoo = TFoo;\n"
    "  TNewFoo = type TFoo;\n"
    "  TFooClass = class of TFoo;\n"
    "  PShapeKind = ^TShapeKind;\n"
    "  TLog = file;\n"
    "  TKindFile = file of TShapeKind;\n"
    "  TCorners = array [1..4] of TShapeKind;\n"
    "  TPoint = record\n"
    "    X, Y: Integer;\n"
    "    Owner: TFoo;\n"
    "  end;\n"
    "\n"
    "implementation\n"
    "\n"
    "end.\n";

inline const char kExtraUnit[] =
    "unit Extra;\n"
    "\n"
    "interface\n"
    "\n"
    "type\n"
    "  TExtraKind = (ekOne, ekTwo);\n"
    "\n"
    "implementation\n"
    "\n"
    "end.\n";

inline std::map<std::string, std::string> KindsFiles() {
  return {{"P.dpr", kKindsProject}, {"Kinds.pas", kKindsUnit}, {"Extra.pas", kExtraUnit}};
}

}  // namespace tw::test
