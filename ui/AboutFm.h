#pragma once
// The About box: a modal window with the product's name, its installed version, a picture and a
// link to the maker's web site, which the shell is asked to open.

#include <string>

#include "platform/widgets/Buttons.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"

namespace tw::ui {

class TAbout_Form : public plat::TForm {
 public:
  // Lays the window out and runs FormCreate.
  TAbout_Form();

  plat::TLabel* ProductName;
  plat::TLabel* Version;
  plat::TImage* ProductImage;
  plat::TLabel* WebLinkLabel;
  plat::TLabel* WebLink;
  plat::TLabel* WebLinkLabel2;
  plat::TButton* OkButton;

  // Caption, product name and "Version " with the per-machine "Version" value (a missing value
  // reads as empty and logs a warning).
  void FormCreate(plat::TObject* Sender);
  void OkButtonClick(plat::TObject* Sender);
  // Asks the shell to open the maker's web site, under the hourglass cursor.
  void OnWebLinkClick(plat::TObject* Sender);

  // The maker's web site, as the link shows it. The address opened is built from this constant
  // alone, never from text that could come from outside the program.
  static constexpr const char* kWebSite = "www.corvane.example";
};

// Shows the About box modally with the title as its product name ("About " + title as caption)
// and frees it when it closes.
void ShowAbout(const std::string& title);

}  // namespace tw::ui
