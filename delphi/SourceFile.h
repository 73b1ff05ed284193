#pragma once
// One Delphi source file as the syntax tree sees it, and the stack of current files.
//
// The file is read once: its bytes stay with the object for its whole life, so the spans of the
// tree parsed from it always read the text they were made from (Text() is the LF-only text the
// scanner scans; the lines and spans count in it). Unchanged tokens read the file that is current,
// the top of theSourceFileStack: every parse, edit and write runs between SetCurrent and
// RestoreCurrent, best through TCurrentSourceFile, the scope guard of the pair.
//
// A file is written back through a temporary file in the same folder that replaces it when the
// output is closed, after the old file was copied to its name with "~" appended. Unchanged spans are
// written with the bytes they were read from; new text gets the file's own line breaks (LF for an
// LF-only file, CR LF otherwise).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "delphi/DesignItem.h"
#include "delphi/SourcePosition.h"
#include "delphi/SourceText.h"
#include "delphi/SourceToken.h"
#include "platform/files/ReplacingFile.h"
#include "platform/text/Windows1252.h"

namespace tw::delphi {

// The time stamp of a file on disk (or the current time where a file has none).
using TFileDate = std::filesystem::file_time_type;

class TDelphiSourceFile : public TDelphiDesignItem {
 public:
  TDelphiSourceFile();
  // Restores the file when it is current; an output left open is discarded, never committed.
  ~TDelphiSourceFile() override;

  const char* ClassName() const override { return "TDelphiSourceFile"; }

  // Names.
  const std::string& GetFileName() const { return FileName_; }
  // The file name without folder.
  std::string GetShortName() const;
  // When the name differs ignoring case: CloseOutput, store it, note the file's date and size.
  void SetFileName(std::string_view name);
  // The folder of the file name with its separator; empty when the name has no folder.
  std::string GetFolder() const;
  // Written since the object was made, or the file on disk changed since its date and size were noted.
  virtual bool IsChanged() const;
  TFileDate GetFileDate() const { return FileDate_; }
  int32_t GetFileSize() const { return FileSize_; }
  bool IsWritten() const { return Written_; }

  // Reading. The text is read on first need and kept.
  void Load();
  bool IsLoaded() const { return Loaded_; }
  // A source held in memory, never read from disk.
  void LoadFromText(std::string_view text);
  // Takes over the text another file object read (with the date and size noted then), so that a tree
  // parsed from that read is kept with the very text it was parsed from; other is left unloaded.
  void TakeTextOf(TDelphiSourceFile& other);
  // SetFileName with other's name, then TakeTextOf: the file is named without asking the file
  // system for the date and size again when other has read the file (its text comes with them).
  void TakeFileOf(TDelphiSourceFile& other);
  // SetFileName and Load in one: the date and size are noted once, when the file is read.
  void ReadFile(std::string_view name);
  // The encoding of the text read: UTF-8 when the file begins with the UTF-8 byte-order mark or
  // all its bytes are valid UTF-8, else Windows-1252. A text held in memory, or a file whose text
  // has not been read (a new file), is UTF-8.
  plat::TextEncoding GetEncoding() const { return Encoding_; }
  // Text of this file (a name, a comment) made UTF-8 for the model, and model text made this
  // file's encoding, for text written into the file.
  std::string TextToUtf8(std::string_view text) const { return plat::EncodedToUtf8(text, Encoding_); }
  std::string TextFromUtf8(std::string_view utf8) const { return plat::Utf8ToEncoded(utf8, Encoding_); }
  // The LF-only text (loading the file first).
  const std::string& Text();
  const TDelphiSourceText& SourceText();
  int32_t LineCount();
  // Line and column of the character at an offset of Text() (Text().size(): the place after the end).
  TDelphiSourcePosition PositionAt(std::size_t textOffset, int32_t length);

  // Line position.Line followed by one line feed; "GetLine(N) out of range" past the last line.
  std::string GetLine(const TDelphiSourcePosition& position);
  // The text from start through the last character of the span end.
  std::string GetTextBetween(const TDelphiSourcePosition& start, const TDelphiSourcePosition& end);
  std::string GetReferenceText(const TDelphiTokenReference& reference);
  std::string GetPositionText(const TDelphiSourcePosition& position);
  // Moves a position count characters on (line breaks counted); nothing for count <= 0.
  void AdvancePosition(TDelphiSourcePosition& position, int32_t count);
  void TrimReferenceStart(TDelphiTokenReference& reference, int32_t count);
  void TrimReferenceEnd(TDelphiTokenReference& reference, int32_t count);

  // Writing.
  // Copies an existing file to fileName + "~", replacing an older copy. Raises when the copy fails.
  static void Backup(const std::string& fileName);
  void OpenOutput();
  void OpenOutputAs(const std::string& fileName);
  // New text: every line feed becomes the file's line break. Raises "file not open: " + FileName.
  void Write(std::string_view text);
  // An unchanged span: written with the bytes it was read from.
  void WriteReference(const TDelphiTokenReference& reference);
  // Commits the output: the temporary file replaces the file.
  void CloseOutput();
  // Drops an unfinished output; the file on disk stays as it was.
  void AbortOutput() noexcept;
  bool IsOutputOpen() const { return Output_ != nullptr; }

  // The current file.
  static void Initialize();
  static void Finalize();
  static TDelphiSourceFile* CurrentSourceFile();
  void SetCurrent();
  // SetCurrent on a file that may be none ("TDelphiSourceFile.SetCurrent: self = nil!").
  static void SetCurrent(TDelphiSourceFile* file);
  void RestoreCurrent();
  bool IsCurrent() const;
  void MakeCurrent();
  static void RestoreAll();
  int32_t GetUseCount() const { return UseCount_; }

 private:
  void NoteDateAndSize();
  std::string LineBreak() const;
  // [first, last) of the virtual text (Text with a line feed after the last line) between two positions.
  std::pair<std::size_t, std::size_t> RangeBetween(const TDelphiSourcePosition& start, TDelphiSourcePosition& end);
  std::string VirtualText(std::size_t first, std::size_t last) const;

  TFileDate FileDate_;
  int32_t FileSize_ = 0;
  std::string FileName_;
  bool Loaded_ = false;
  bool Written_ = false;
  std::unique_ptr<plat::TReplacingFile> Output_;
  TDelphiSourceText Text_;
  plat::TextEncoding Encoding_ = plat::TextEncoding::Utf8;
  int32_t UseCount_ = 0;
};

// The stack of current files; the last entry is the top. It does not own its entries.
class TDelphiSourceFileStack {
 public:
  int32_t Count() const { return static_cast<int32_t>(Items_.size()); }
  // 1-based; "collection index out of range: N".
  TDelphiSourceFile* GetItem(int32_t index) const;
  TDelphiSourceFile* Top() const { return Items_.empty() ? nullptr : Items_.back(); }
  void Push(TDelphiSourceFile* file) { Items_.push_back(file); }
  void Pop() { Items_.pop_back(); }
  bool Contains(const TDelphiSourceFile* file) const;
  // Empties the stack without freeing anything.
  void Forget() { Items_.clear(); }

 private:
  std::vector<TDelphiSourceFile*> Items_;
};

// Exists while the add-in is started (TDelphiSourceFile::Initialize to Finalize); empty otherwise.
extern std::unique_ptr<TDelphiSourceFileStack> theSourceFileStack;

// SetCurrent on construction, RestoreCurrent on destruction, so an exception never leaves the stack
// unbalanced.
class TCurrentSourceFile {
 public:
  explicit TCurrentSourceFile(TDelphiSourceFile& file) : file_(file) { file_.SetCurrent(); }
  ~TCurrentSourceFile();
  TCurrentSourceFile(const TCurrentSourceFile&) = delete;
  TCurrentSourceFile& operator=(const TCurrentSourceFile&) = delete;

 private:
  TDelphiSourceFile& file_;
};

}  // namespace tw::delphi
