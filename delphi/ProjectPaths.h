#pragma once
// The path arithmetic of projects: file names of units taken relative to a folder, and back. "\" and
// "/" both separate folders; results use the native separator, relative names written into a project
// file use "\". The process's current directory is read where a name has no folder to go by, never
// changed.

#include <string>
#include <string_view>

namespace tw::delphi {

// The full, normalised file name of name taken relative to folder; an absolute name stands for
// itself, an empty or relative folder is taken relative to the current directory.
std::string ExpandFileNameIn(std::string_view name, std::string_view folder);

// The file name relative to the folder, with "\" separators ("Sub\Foo.pas", "..\Lib\Bar.pas"); the
// file name itself when the folder is empty or no relative name exists.
std::string RelativeFileName(std::string_view fileName, std::string_view folder);

// The folder with "\" separators.
std::string BackslashPath(std::string_view path);

}  // namespace tw::delphi
