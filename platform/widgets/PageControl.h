#pragma once
// Page controls and their tab sheets. Only the active page shows, so its OnShow runs when it becomes
// active and also when its window is shown (the first show included); the page it leaves gets OnHide.

#include <functional>

#include "platform/widgets/Control.h"

namespace tw::plat {

class TPageControl;

class TTabSheet : public TWinControl {
 public:
  TPageControl* PageControl() const;
  void SetPageControl(TPageControl* pageControl);
  // Position among the pages of its page control (0-based), -1 without one.
  int PageIndex() const;
  bool TabVisible() const { return tabVisible_; }
  // Hiding the tab of the active page activates the next page whose tab shows (after it, then
  // from the first), or none, as the program does: no OnChanging or OnChange.
  void SetTabVisible(bool visible);

  TNotifyEvent OnShow;
  TNotifyEvent OnHide;

 protected:
  void ShowingChanged() override;

 private:
  bool tabVisible_ = true;
};

using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

class TPageControl : public TWinControl {
 public:
  int PageCount() const;
  TTabSheet* Pages(int index) const;

  TTabSheet* ActivePage() const { return activePage_.Get(); }
  // Changes the page as the program does: no OnChanging or OnChange.
  void SetActivePage(TTabSheet* page);
  int ActivePageIndex() const;
  // Changes the page as a click on its tab does: OnChanging may refuse, then OnChange.
  void SelectTab(TTabSheet* page);

  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool multiLine) { multiLine_ = multiLine; }
  int TabWidth() const { return tabWidth_; }
  void SetTabWidth(int width) { tabWidth_ = width; }
  int TabHeight() const { return tabHeight_; }
  void SetTabHeight(int height) { tabHeight_ = height; }

  bool ShowsChild(const TControl& child) const override;
  // The next page after the given one (from the first for none) whose tab shows, wrapping round;
  // nullptr when no other page shows its tab.
  TTabSheet* FindNextPage(const TTabSheet* current) const;

  TTabChangingEvent OnChanging;
  TNotifyEvent OnChange;

 private:
  TWeakRef<TTabSheet> activePage_;
  bool multiLine_ = false;
  int tabWidth_ = 0;
  int tabHeight_ = 0;
};

}  // namespace tw::plat
