#pragma once
// The host application: the current model, the add-ins with their context-menu entries, and the
// creation of free-standing objects (scratch models, empty collections).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rosehost/HostCollection.h"
#include "platform/rosehost/HostModel.h"

namespace tw::plat::rosehost {

class HostContextMenuItem : public HostObject {
 public:
  HostContextMenuItem(std::int16_t menuType, std::string caption, std::string internalName)
      : menuType(menuType), caption(std::move(caption)), internalName(std::move(internalName)) {}
  std::string IdentifyClass() const override { return "ContextMenuItem"; }
  const DispatchTable& GetDispatchTable() const override;
  std::string LookupName() const override { return internalName; }
  std::int16_t menuType;
  std::string caption;
  std::string internalName;
  std::int16_t menuState = 1;  // 1 enabled, 0 disabled
};

// The add-in's list of names; entry 1 is the add-in's name.
class HostTextList : public HostObject {
 public:
  explicit HostTextList(std::vector<std::string> texts) : texts(std::move(texts)) {}
  std::string IdentifyClass() const override { return "StringCollection"; }
  const DispatchTable& GetDispatchTable() const override;
  const std::string& GetAt(int index) const;
  std::vector<std::string> texts;
};

class HostAddIn : public HostObject {
 public:
  explicit HostAddIn(std::string name) : name(std::move(name)) {}
  std::string IdentifyClass() const override { return "AddIn"; }
  const DispatchTable& GetDispatchTable() const override;
  std::string LookupName() const override { return name; }
  ComPtr<HostContextMenuItem> AddContextMenuItem(std::int16_t menuType, const std::string& caption,
                                              const std::string& internalName);
  std::string name;
  std::vector<Link<HostContextMenuItem>> menuItems;
};

class HostAddInManager : public HostObject {
 public:
  std::string IdentifyClass() const override { return "AddInManager"; }
  const DispatchTable& GetDispatchTable() const override;
  ComPtr<HostCollection> AddIns() const;
  HostAddIn* Find(const std::string& name) const;
  std::vector<Link<HostAddIn>> addIns;
};

class HostApplication : public HostObject {
 public:
  // With the add-in "Delphi" unless told otherwise; the current model is a new, empty one.
  explicit HostApplication(bool withDelphiAddIn = true);
  std::string IdentifyClass() const override { return "Application"; }
  const DispatchTable& GetDispatchTable() const override;

  HostModel* CurrentModel() const { return currentModel_.Get(); }
  void SetCurrentModel(HostModel* model) { currentModel_ = Link<HostModel>(model); }
  HostAddInManager* AddInManager() const { return addIns_.Get(); }
  // The Boolean property the add-in sets at its first start; only recorded.
  bool startFlag = false;
  // The handle GetMainWnd answers for the host's main window.
  std::int32_t mainWindowHandle = 0;

  // Objects made "by class".
  static ComPtr<HostModel> NewModel();
  static ComPtr<HostCollection> NewClassCollection();
  static ComPtr<HostCollection> NewModuleCollection();
  static ComPtr<HostCollection> NewInheritRelationCollection();

 private:
  Link<HostModel> currentModel_;
  Link<HostAddInManager> addIns_;
};

}  // namespace tw::plat::rosehost
