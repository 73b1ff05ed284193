/*
 * Finds the pages of a control among its children on each call, so there is no separate page list
 * to keep in step. Changes of the active page go through SetActivePage, which SelectTab wraps in
 * its two events and SetTabVisible calls directly. ShowsChild answers from the page stored there,
 * and a sheet reports its own change of showing through OnShow or OnHide.
 */
#include "platform/widgets/PageControl.h"

#include "platform/widgets/Application.h"

namespace tw::plat {

TPageControl* TTabSheet::PageControl() const { return dynamic_cast<TPageControl*>(Parent()); }

void TTabSheet::SetPageControl(TPageControl* pageControl) { SetParent(pageControl); }

int TTabSheet::PageIndex() const {
  TPageControl* pages = PageControl();
  if (pages == nullptr) return -1;
  for (int i = 0; i < pages->PageCount(); ++i) {
    if (pages->Pages(i) == this) return i;
  }
  return -1;
}

void TTabSheet::SetTabVisible(bool visible) {
  if (tabVisible_ == visible) return;
  tabVisible_ = visible;
  TPageControl* pages = PageControl();
  if (!visible && pages != nullptr && pages->ActivePage() == this) pages->SetActivePage(pages->FindNextPage(this));
}

void TTabSheet::ShowingChanged() {
  if (Showing()) {
    CallEvent(OnShow, this);
  } else {
    CallEvent(OnHide, this);
  }
}

// Counts only tab sheets, in the same way as Pages, so other children never shift a page index.
int TPageControl::PageCount() const {
  int count = 0;
  for (int i = 0; i < ControlCount(); ++i) {
    if (dynamic_cast<TTabSheet*>(Controls(i)) != nullptr) ++count;
  }
  return count;
}

TTabSheet* TPageControl::Pages(int index) const {
  int count = 0;
  for (int i = 0; i < ControlCount(); ++i) {
    if (auto* page = dynamic_cast<TTabSheet*>(Controls(i))) {
      if (count++ == index) return page;
    }
  }
  return nullptr;
}

int TPageControl::ActivePageIndex() const {
  TTabSheet* page = ActivePage();
  return page == nullptr ? -1 : page->PageIndex();
}

void TPageControl::SetActivePage(TTabSheet* page) {
  if (page != nullptr && page->PageControl() != this) return;
  TTabSheet* old = ActivePage();
  if (old == page) return;
  // The OnShow of the new page may free the old one, so the old page is held weakly until its
  // turn.
  TWeakRef<TTabSheet> leaving(old);
  activePage_ = page;
  // The new page shows before the old one hides.
  if (page != nullptr) page->UpdateShowing();
  if (TTabSheet* left = leaving.Get()) left->UpdateShowing();
}

void TPageControl::SelectTab(TTabSheet* page) {
  if (page == nullptr || page->PageControl() != this || page == ActivePage()) return;
  TWeakRef<TPageControl> self(this);
  TWeakRef<TTabSheet> target(page);
  bool allow = true;
  // The handler may refuse, or free this control or the page, so both are tested before the change
  // goes on.
  if (!CallEvent(OnChanging, this, allow) || !allow || !self || !target) return;
  SetActivePage(target.Get());
  if (self) CallEvent(OnChange, this);
}

// With three pages and the last as current, start is 2 and the steps try 0, 1 and then 2, the
// current page itself, which is skipped. Without pages the loop never runs, so there is no
// division by zero.
TTabSheet* TPageControl::FindNextPage(const TTabSheet* current) const {
  const int count = PageCount();
  const int start = current == nullptr ? -1 : current->PageIndex();
  for (int step = 1; step <= count; ++step) {
    TTabSheet* page = Pages(((start + step) % count + count) % count);
    if (page != current && page->TabVisible() && page->Visible()) return page;
  }
  return nullptr;
}

bool TPageControl::ShowsChild(const TControl& child) const {
  if (dynamic_cast<const TTabSheet*>(&child) == nullptr) return true;
  return &child == ActivePage();
}

}  // namespace tw::plat
