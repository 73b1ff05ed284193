#pragma once
// The fixture project: the program Fixture with the unit Shapes in its folder and the unit Utils in
// Lib\Util. Shapes holds a class, a class with an ancestor and an interface, the interface, a
// forward declaration completed later and a descendant of a class the project does not hold.

#include <map>
#include <string>

namespace tw::test {

inline const char kFixtureProject[] =
    "program Fixture;\n"
    "\n"
    "uses\n"
    "  Shapes in 'Shapes.pas',\n"
    "  Utils in 'Lib\\Util\\Utils.pas';\n"
    "\n"
    "begin\n"
    "end.\n";

inline const char kShapesUnit[] =
    "{ Shapes drawn on a canvas. }\n"
    "unit Shapes;\n"
    "\n"
    "interface\n"
    "\n"
    "uses\n"
    "  Classes, Utils;\n"
    "\n"
    "type\n"
    "  TCanvasHolder = class;\n"
    "\n"
    "  IDrawable = interface\n"
    "    procedure Draw;\n"
    "  end;\n"
    "\n"
    "  TShape = class\n"
    "  end;\n"
    "\n"
    "  TCircle = class(TShape, IDrawable)\n"
    "  end;\n"
    "\n"
    "  TCanvasHolder = class(TComponent)\n"
    "  end;\n"
    "\n"
    "implementation\n"
    "\n"
    "end.\n";

inline const char kUtilsUnit[] =
    "unit Utils;\n"
    "\n"
    "interface\n"
    "\n"
    "type\n"
    "  TItem = class\n"
    "  end;\n"
    "\n"
    "implementation\n"
    "\n"
    "end.\n";

inline std::map<std::string, std::string> FixtureFiles() {
  return {{"Fixture.dpr", kFixtureProject}, {"Shapes.pas", kShapesUnit}, {"Lib/Util/Utils.pas", kUtilsUnit}};
}

}  // namespace tw::test
