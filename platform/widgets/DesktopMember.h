#pragma once
// This library's application on the process's desktop: it joins at the application's first use
// and leaves with it, and answers the desktop's requests on this library's windows. The answers a
// program prepared on the desktop are taken by the message boxes, file dialogs and modal forms
// themselves, before whoever answers them in this library.

#include <string>

namespace tw::plat {

class TApplication;
class TCustomForm;

// Answers a modal form as a program prepared it: a click on its control of that name, or with an
// empty name the title bar's close button.
void AnswerModalForm(TCustomForm& form, const std::string& control);

// Joins the desktop for the application's lifetime (made by Application()).
class TDesktopMember {
 public:
  explicit TDesktopMember(TApplication& application);
  ~TDesktopMember();
  TDesktopMember(const TDesktopMember&) = delete;
  TDesktopMember& operator=(const TDesktopMember&) = delete;

 private:
  class TImpl;
  TImpl* impl_;
};

}  // namespace tw::plat
