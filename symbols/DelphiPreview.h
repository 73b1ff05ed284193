#pragma once
// The code preview: the Delphi text that forward engineering would write for one model item (a
// class, a member, a module, a parameter, an enumeration value), made without touching the user's
// project or its files.
//
// TDelphiPreviewer builds a throw-away world for each preview: a scratch model, a source tree
// "<preview root>" over an in-memory program "PreviewProject", and in it a preview unit and, as the
// item needs, a scratch class, operation or enumeration that hosts the item. It forward-engineers
// the item's symbol into that tree and answers the text of the Delphi item that results. The
// world is freed with the previewer; nothing is ever written to disk.
//
// The preview symbol classes are the package, unit and class symbols of such in-memory worlds
// (also used where new items are written into a scratch project and read back into the model):
// they pair with their model items without looking for duplicates or adding children, show no
// progress, and never save.

#include <memory>
#include <string>
#include <string_view>

#include "delphi/Program.h"
#include "rose/RoseItems.h"
#include "rose/RoseUtilities.h"
#include "symbols/ClassSymbol.h"
#include "symbols/PackageSymbol.h"
#include "symbols/UnitSymbol.h"

namespace tw::symbols {

class TSourceTree;
class TTypeSymbol;

// The in-memory project of a preview: never changed on disk, never saved.
class TDelphiPreviewProject : public delphi::TDelphiProgram {
 public:
  explicit TDelphiPreviewProject(std::string_view name) : TDelphiProgram(name) {}
  const char* ClassName() const override { return "TDelphiPreviewProject"; }
  bool IsChanged() const override { return false; }
  void Save() override {}
};

// A throw-away source tree "<preview root>" over the subsystem, with a new in-memory project
// "PreviewProject" as its Delphi item.
std::unique_ptr<TSourceTree> NewPreviewTree(const rose::Subsystem& root);

class TPreviewPackageSymbol : public TPackageSymbol {
 public:
  using TPackageSymbol::TPackageSymbol;
  static const TSymbolClass& Class();
  const TSymbolClass& SymbolClass() const override { return Class(); }

  // Stores the subsystem, nothing more.
  void AttachRoseItem(const rose::Item& item) override;
  // One level only: a unit symbol for each module of the subsystem and a package symbol for each
  // sub-subsystem but "Deleted Items", each given its model item and no children.
  void AddRoseChildren() override;
};

class TPreviewUnitSymbol : public TUnitSymbol {
 public:
  using TUnitSymbol::TUnitSymbol;
  static const TSymbolClass& Class();
  const TSymbolClass& SymbolClass() const override { return Class(); }

  // Stores the module, nothing more.
  void AttachRoseItem(const rose::Item& item) override;
  // The unit is made in memory only, without a file: a preview of a module whose file exists must
  // neither refuse to show it nor ever read or write that file.
  void CreateDelphiItem() override;
  void ShowStatus(std::string_view /*text*/) override {}
  void SaveSourceFile() override {}
};

class TPreviewClassSymbol : public TClassSymbol {
 public:
  using TClassSymbol::TClassSymbol;
  static const TSymbolClass& Class();
  const TSymbolClass& SymbolClass() const override { return Class(); }

  // Stores the class, nothing more.
  void AttachRoseItem(const rose::Item& item) override;
};

class TDelphiPreviewer {
 public:
  static constexpr char kDeletedImage[] = "This rose object has been deleted.";
  static constexpr char kDeletedText[] = "The rose object has been deleted";

  // The preview image of the item, framed in the log: the log cleared (unless keepLog, for a
  // preview made while another operation's log must stay), "Generating code preview image...",
  // then "Code preview complete" with ", with errors" or ", with warnings" when such were logged.
  static std::string GeneratePreviewImage(const rose::Item& item, bool keepLog = false);
  // The one-line text of the item (its heading), without log lines of its own.
  static std::string PreviewTextFor(const rose::Item& item);

  // A previewer with the preview symbol of the item: with its members or children (image) or
  // without (text). An item of a kind without a preview logs an error and gets no preview symbol.
  static std::unique_ptr<TDelphiPreviewer> CreateForImage(const rose::Item& item);
  static std::unique_ptr<TDelphiPreviewer> CreateForText(const rose::Item& item);
  // The preview symbol is the tree's; the tree goes with the project and the scratch model.
  ~TDelphiPreviewer();
  TDelphiPreviewer(const TDelphiPreviewer&) = delete;
  TDelphiPreviewer& operator=(const TDelphiPreviewer&) = delete;

  // The declaration text of the item's Delphi item with CR LF line breaks; empty without a preview
  // symbol; kDeletedImage for an item that was not live.
  std::string BuildPreviewImage();
  // The heading text, line breaks as they are; kDeletedText for an item that was not live.
  std::string BuildPreviewText();

  TSourceTree* PreviewTree() const { return FPreviewTree.get(); }
  TSourceSymbol* PreviewSymbol() const { return FPreviewSymbol; }
  bool IsValid() const { return FValid; }
  rose::TRoseItemKind ElementKind() const { return FElementKind; }

  // ---- the preview world, made on first need

  void CreatePreviewTree();
  // The preview unit of the module; for none, of the scratch module "previewUnit". None for a
  // module that stands for a program, library or package.
  TUnitSymbol* GetPreviewUnit(const rose::Module& module);
  // The type symbol of the class in the scratch unit; for none, of a new scratch class
  // "previewClass". A plain class gets a preview class symbol, another kind its own symbol class.
  TTypeSymbol* GetPreviewTypeSymbol(const rose::Class& cls);
  // The parameter shown as the second of two in a scratch operation, so that its declaration text
  // is its own and not its operation's.
  TSourceSymbol* PreviewParameter(const rose::Parameter& parameter);
  // The value in a scratch enumeration.
  TSourceSymbol* PreviewEnumValue(const rose::Attribute& value);

 private:
  TDelphiPreviewer(const rose::Item& item, bool withChildren);

  // The preview symbol by the item's kind.
  void MakePreviewSymbol(const rose::Item& item, bool withChildren);
  TSourceSymbol* PreviewClass(const rose::Class& cls, bool withMembers);
  TSourceSymbol* PreviewModule(const rose::Module& module, bool withChildren);
  // The member kinds hosted by the scratch class.
  TSourceSymbol* PreviewAttribute(const rose::Attribute& attribute);
  TSourceSymbol* PreviewOperation(const rose::Operation& operation);
  TSourceSymbol* PreviewProperty(const rose::Operation& property);
  TSourceSymbol* PreviewRole(const rose::Role& role);
  // The scratch class "previewClass" as a class symbol; none when the symbol is of another class.
  TClassSymbol* ScratchClassSymbol();
  // The forward run and the Delphi item's text (declaration or heading).
  std::string BuildText(bool declaration);

  rose::Model FScratchModel;
  std::unique_ptr<TSourceTree> FPreviewTree;
  TSourceSymbol* FPreviewSymbol = nullptr;
  bool FValid = false;
  rose::TRoseItemKind FElementKind = rose::TRoseItemKind::Unknown;
  // The scratch unit's and the scratch class's symbols once made: every host of one preview lies
  // in the one scratch unit.
  TUnitSymbol* ScratchUnit_ = nullptr;
  TTypeSymbol* ScratchClass_ = nullptr;
};

}  // namespace tw::symbols
