#include "delphi/SourceFile.h"

#include <algorithm>
#include <system_error>

#include "core/EventLogger.h"
#include "platform/files/Paths.h"
#include "platform/sysutils/Exception.h"
#include "platform/text/AsciiText.h"

namespace tw::delphi {

namespace fs = std::filesystem;

std::unique_ptr<TDelphiSourceFileStack> theSourceFileStack;

// ---- TDelphiSourceFileStack

TDelphiSourceFile* TDelphiSourceFileStack::GetItem(int32_t index) const {
  if (index < 1 || index > Count()) {
    core::RaiseInternalError("TDelphiSourceFileStack: collection index out of range: " + std::to_string(index));
  }
  return Items_[static_cast<std::size_t>(index - 1)];
}

bool TDelphiSourceFileStack::Contains(const TDelphiSourceFile* file) const {
  return std::find(Items_.begin(), Items_.end(), file) != Items_.end();
}

TCurrentSourceFile::~TCurrentSourceFile() {
  try {
    file_.RestoreCurrent();
  } catch (...) {
    // A broken stack is reported by the operations that find it; a destructor never throws.
  }
}

// ---- TDelphiSourceFile: names

TDelphiSourceFile::TDelphiSourceFile() : FileDate_(TFileDate::clock::now()) {}

TDelphiSourceFile::~TDelphiSourceFile() {
  // No entry of the stack may outlive the file it names.
  while (IsCurrent()) {
    theSourceFileStack->Pop();
    --UseCount_;
  }
  if (theSourceFileStack && theSourceFileStack->Contains(this)) {
    std::vector<TDelphiSourceFile*> kept;
    for (int32_t i = 1; i <= theSourceFileStack->Count(); ++i) {
      if (theSourceFileStack->GetItem(i) != this) kept.push_back(theSourceFileStack->GetItem(i));
    }
    theSourceFileStack->Forget();
    for (TDelphiSourceFile* file : kept) theSourceFileStack->Push(file);
  }
  AbortOutput();
}

std::string TDelphiSourceFile::GetShortName() const { return std::string(plat::FileNamePart(FileName_)); }

std::string TDelphiSourceFile::GetFolder() const { return std::string(plat::FolderPart(FileName_)); }

void TDelphiSourceFile::SetFileName(std::string_view name) {
  if (plat::AsciiSameText(name, FileName_)) return;
  CloseOutput();
  FileName_ = std::string(name);
  NoteDateAndSize();
}

namespace {
struct TDateAndSize {
  TFileDate date;
  int32_t size = 0;
};

// The file's last-write time and size; the current time and 0 for a file that is not there.
TDateAndSize DateAndSizeOf(const std::string& fileName) {
  TDateAndSize result{TFileDate::clock::now(), 0};
  if (fileName.empty()) return result;
  const fs::path path = plat::ResolvePath(fileName);
  std::error_code ec;
  const TFileDate date = fs::last_write_time(path, ec);
  if (!ec) result.date = date;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (!ec) result.size = static_cast<int32_t>(std::min<std::uintmax_t>(size, INT32_MAX));
  return result;
}
}  // namespace

void TDelphiSourceFile::NoteDateAndSize() {
  const TDateAndSize noted = DateAndSizeOf(FileName_);
  FileDate_ = noted.date;
  FileSize_ = noted.size;
}

bool TDelphiSourceFile::IsChanged() const {
  if (Written_) return true;
  try {
    const TDateAndSize now = DateAndSizeOf(FileName_);
    return now.date != FileDate_ || now.size != FileSize_;
  } catch (...) {
    return true;
  }
}

// ---- reading

void TDelphiSourceFile::Load() {
  if (Loaded_) return;
  NoteDateAndSize();
  std::string bytes = plat::ReadFileBytes(plat::ResolvePath(FileName_));
  Encoding_ = plat::DetectEncoding(bytes);
  Text_ = TDelphiSourceText(std::move(bytes));
  Loaded_ = true;
}

void TDelphiSourceFile::LoadFromText(std::string_view text) {
  Text_ = TDelphiSourceText(std::string(text));
  Encoding_ = plat::TextEncoding::Utf8;
  Loaded_ = true;
}

void TDelphiSourceFile::ReadFile(std::string_view name) {
  if (!plat::AsciiSameText(name, FileName_)) {
    CloseOutput();
    FileName_ = std::string(name);
  }
  Load();
}

void TDelphiSourceFile::TakeFileOf(TDelphiSourceFile& other) {
  if (&other == this) return;
  if (!other.Loaded_) {
    SetFileName(other.FileName_);
    return;
  }
  if (!plat::AsciiSameText(other.FileName_, FileName_)) {
    CloseOutput();
    FileName_ = other.FileName_;
  }
  TakeTextOf(other);
}

void TDelphiSourceFile::TakeTextOf(TDelphiSourceFile& other) {
  if (&other == this || !other.Loaded_) return;
  Text_ = std::move(other.Text_);
  FileDate_ = other.FileDate_;
  FileSize_ = other.FileSize_;
  Encoding_ = other.Encoding_;
  Loaded_ = true;
  other.Text_ = TDelphiSourceText();
  other.Loaded_ = false;
}

const std::string& TDelphiSourceFile::Text() { return SourceText().Text(); }

const TDelphiSourceText& TDelphiSourceFile::SourceText() {
  Load();
  return Text_;
}

int32_t TDelphiSourceFile::LineCount() { return SourceText().LineCount(); }

TDelphiSourcePosition TDelphiSourceFile::PositionAt(std::size_t textOffset, int32_t length) {
  return SourceText().PositionAt(textOffset, length);
}

std::string TDelphiSourceFile::GetLine(const TDelphiSourcePosition& position) {
  Load();
  if (position.Line < 1 || position.Line > Text_.LineCount()) {
    ItemCheck(false, "GetLine(" + std::to_string(position.Line) + ") out of range");
  }
  std::string line(Text_.Line(position.Line));
  line.push_back('\n');
  return line;
}

std::pair<std::size_t, std::size_t> TDelphiSourceFile::RangeBetween(const TDelphiSourcePosition& start,
                                                                    TDelphiSourcePosition& end) {
  Load();
  // Most spans lie on one line: the walk below comes to this for them.
  if (start.Line == end.Line && start.Line >= 1 && start.Line <= Text_.LineCount() && start.Column >= 1 &&
      end.Column >= start.Column) {
    const auto lineLength = static_cast<int64_t>(Text_.Line(start.Line).size()) + 1;
    const int64_t to = static_cast<int64_t>(end.Column) + end.Length - 1;
    if (to <= lineLength) {
      // An empty span (its length below 1) leaves the end as it is and answers the empty range.
      if (to < start.Column) return {0, 0};
      const std::size_t lineStart = Text_.LineStart(start.Line);
      if (end.Length >= 1) end = TDelphiSourcePosition{end.Line, static_cast<int32_t>(to), 1};
      return {lineStart + static_cast<std::size_t>(start.Column - 1), lineStart + static_cast<std::size_t>(to)};
    }
  }
  // A span over several lines that begins inside its first line and ends inside its last one (a
  // whitespace with its line breaks): the walk below comes to this for it.
  if (start.Line >= 1 && start.Line < end.Line && end.Line <= Text_.LineCount() && start.Column >= 1 &&
      start.Column <= static_cast<int64_t>(Text_.Line(start.Line).size()) + 1) {
    int64_t endColumn = end.Column;
    int64_t endLength = end.Length;
    if (endColumn + endLength - 1 <= static_cast<int64_t>(Text_.Line(end.Line).size()) + 1) {
      if (endColumn < 1) {
        endLength -= 1 - endColumn;
        endColumn = 1;
      }
      const int64_t to = endColumn + endLength - 1;
      const std::size_t first = Text_.LineStart(start.Line) + static_cast<std::size_t>(start.Column - 1);
      const std::size_t last = Text_.LineStart(end.Line) + static_cast<std::size_t>(std::max<int64_t>(to, 0));
      if (endLength >= 1) {
        endColumn += endLength - 1;
        endLength = 1;
      }
      end = TDelphiSourcePosition{end.Line, static_cast<int32_t>(endColumn), static_cast<int32_t>(endLength)};
      return {first, last};
    }
  }
  // Columns and lengths are worked in 64 bits so that no position, however wrong, overflows.
  int64_t endLine = end.Line;
  int64_t endColumn = end.Column;
  int64_t endLength = end.Length;
  int64_t line = start.Line;
  const int64_t firstColumn = start.Column;
  int64_t column = firstColumn;
  const int64_t lastLine = Text_.LineCount();
  std::size_t first = 0;
  std::size_t last = 0;
  bool any = false;
  auto past = [&] {
    return line > endLine || line > lastLine ||
           (line == endLine && endColumn < column && column > endColumn + endLength - 1);
  };
  while (!past()) {
    if (line < 1) ItemCheck(false, "GetLine(" + std::to_string(line) + ") out of range");
    const auto lineLength = static_cast<int64_t>(Text_.Line(static_cast<int32_t>(line)).size()) + 1;
    if (endLine == line) {
      if (endColumn + endLength - 1 <= lineLength) {
        if (endColumn < column) {
          endLength -= column - endColumn;
          endColumn = column;
        }
      } else {
        endLength = std::max<int64_t>(0, endLength - (lineLength - endColumn + 1));
        ++endLine;
        endColumn = 1;
      }
    }
    const int64_t from = std::max<int64_t>(column, 1);
    const int64_t to = std::min(line >= endLine ? endColumn + endLength - 1 : lineLength, lineLength);
    if (to >= from) {
      const std::size_t lineStart = Text_.LineStart(static_cast<int32_t>(line));
      if (!any) first = lineStart + static_cast<std::size_t>(from - 1);
      last = lineStart + static_cast<std::size_t>(to);
      any = true;
    }
    ++line;
    column = 1;
  }
  if (endLength >= 1) {
    endColumn += endLength - 1;
    endLength = 1;
  }
  end = TDelphiSourcePosition{static_cast<int32_t>(endLine), static_cast<int32_t>(endColumn),
                              static_cast<int32_t>(endLength)};
  return {first, any ? last : first};
}

std::string TDelphiSourceFile::VirtualText(std::size_t first, std::size_t last) const {
  const std::string& text = Text_.Text();
  std::string result = text.substr(std::min(first, text.size()), last - first);
  // The line feed after a last line that had none in the file.
  if (last > text.size()) result.push_back('\n');
  return result;
}

std::string TDelphiSourceFile::GetTextBetween(const TDelphiSourcePosition& start, const TDelphiSourcePosition& end) {
  TDelphiSourcePosition working = end;
  const auto [first, last] = RangeBetween(start, working);
  return VirtualText(first, last);
}

std::string TDelphiSourceFile::GetReferenceText(const TDelphiTokenReference& reference) {
  return GetTextBetween(reference.Start, reference.End);
}

std::string TDelphiSourceFile::GetPositionText(const TDelphiSourcePosition& position) {
  return GetTextBetween(position, position);
}

void TDelphiSourceFile::AdvancePosition(TDelphiSourcePosition& position, int32_t count) {
  if (count <= 0) return;
  position.Length = count + 1;
  TDelphiSourcePosition working = position;
  RangeBetween(position, working);
  position = working;
}

void TDelphiSourceFile::TrimReferenceStart(TDelphiTokenReference& reference, int32_t count) {
  AdvancePosition(reference.Start, count);
}

void TDelphiSourceFile::TrimReferenceEnd(TDelphiTokenReference& reference, int32_t count) {
  if (count <= 0) return;
  const auto length = static_cast<int64_t>(GetReferenceText(reference).size()) - count;
  reference.Start.Length = static_cast<int32_t>(std::max<int64_t>(0, length));
  reference.End = reference.Start;
}

// ---- writing

void TDelphiSourceFile::Backup(const std::string& fileName) {
  if (!plat::PathExists(fileName)) return;
  const fs::path original = plat::ResolvePath(fileName);
  std::error_code ec;
  if (!fs::is_regular_file(original, ec)) return;
  const fs::path copy = original.string() + "~";
  fs::copy_file(original, copy, fs::copy_options::overwrite_existing, ec);
  if (ec) throw tw::Exception("Cannot create backup file " + copy.string() + ": " + ec.message());
}

void TDelphiSourceFile::OpenOutput() { OpenOutputAs(FileName_); }

void TDelphiSourceFile::OpenOutputAs(const std::string& fileName) {
  if (Output_) ItemCheck(false, "file already open: " + FileName_);
  Written_ = true;
  if (plat::PathExists(FileName_)) Load();
  Backup(fileName);
  const fs::path target = plat::ResolvePath(fileName);
  if (!fileName.empty() && target.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) throw tw::Exception("Cannot create folder " + target.parent_path().string() + ": " + ec.message());
  }
  Output_ = std::make_unique<plat::TReplacingFile>(target);
}

std::string TDelphiSourceFile::LineBreak() const {
  return Text_.Style() == plat::LineBreakStyle::Lf ? std::string("\n") : std::string("\r\n");
}

void TDelphiSourceFile::Write(std::string_view text) {
  if (!Output_) ItemCheck(false, "file not open: " + FileName_);
  const std::string lineBreak = LineBreak();
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = plat::LineBreakLengthAt(text, i);
    if (n > 0) {
      bytes += lineBreak;
      i += n;
    } else {
      bytes.push_back(text[i++]);
    }
  }
  Output_->Write(bytes);
}

void TDelphiSourceFile::WriteReference(const TDelphiTokenReference& reference) {
  if (!Output_) ItemCheck(false, "file not open: " + FileName_);
  TDelphiSourcePosition end = reference.End;
  const auto [first, last] = RangeBetween(reference.Start, end);
  const std::size_t textSize = Text_.Text().size();
  Text_.WriteBytes(first, last, [this](std::string_view piece) { Output_->Write(piece); });
  if (last > textSize) Output_->Write(LineBreak());
}

void TDelphiSourceFile::CloseOutput() {
  if (!Output_) return;
  std::unique_ptr<plat::TReplacingFile> output = std::move(Output_);
  Written_ = true;
  output->Commit();
}

void TDelphiSourceFile::AbortOutput() noexcept { Output_.reset(); }

// ---- the current file

void TDelphiSourceFile::Initialize() { theSourceFileStack = std::make_unique<TDelphiSourceFileStack>(); }

void TDelphiSourceFile::Finalize() {
  if (!theSourceFileStack) return;
  const int32_t count = theSourceFileStack->Count();
  theSourceFileStack->Forget();
  theSourceFileStack.reset();
  core::InternalCheck(count == 0, "TDelphiSourceFile.Finalize: theSourceFileStack.Count = " + std::to_string(count) +
                                      ". 0 is required.");
}

TDelphiSourceFile* TDelphiSourceFile::CurrentSourceFile() {
  TDelphiSourceFile* result = theSourceFileStack ? theSourceFileStack->Top() : nullptr;
  core::InternalCheck(result != nullptr, "CurrentSourceFile: result = nil!");
  return result;
}

void TDelphiSourceFile::SetCurrent() {
  ItemCheck(theSourceFileStack != nullptr, "SetCurrent: theSourceFileStack = nil!");
  ++UseCount_;
  theSourceFileStack->Push(this);
}

void TDelphiSourceFile::SetCurrent(TDelphiSourceFile* file) {
  ItemCheckOn(file, file != nullptr, "TDelphiSourceFile.SetCurrent: self = nil!");
  file->SetCurrent();
}

void TDelphiSourceFile::RestoreCurrent() {
  ItemCheck(IsCurrent(), "RestoreCurrent: CurrentSourceFile <> self");
  theSourceFileStack->Pop();
  --UseCount_;
}

bool TDelphiSourceFile::IsCurrent() const { return theSourceFileStack && theSourceFileStack->Top() == this; }

void TDelphiSourceFile::MakeCurrent() {
  if (IsCurrent()) return;
  if (theSourceFileStack && theSourceFileStack->Count() > 0) CurrentSourceFile()->RestoreCurrent();
  SetCurrent();
}

void TDelphiSourceFile::RestoreAll() {
  if (!theSourceFileStack) return;
  for (int32_t n = theSourceFileStack->Count(); n > 0; --n) CurrentSourceFile()->RestoreCurrent();
}

}  // namespace tw::delphi
