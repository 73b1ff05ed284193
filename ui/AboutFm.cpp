/*
 * Builds the About box and shows it modally. The constructor lays out the controls, binds the two
 * click handlers and then runs FormCreate for the default texts; ShowAbout replaces the product
 * name and the caption before the window appears.
 */
#include "ui/AboutFm.h"

#include <memory>

#include "core/AppRegistry.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/Shell.h"
#include "ui/FormLayout.h"

namespace tw::ui {

TAbout_Form::TAbout_Form() {
  SetName("About_Form");
  SetBounds(0, 0, 418, 453);
  SetPosition(plat::TPosition::poScreenCenter);

  ProductName = AddControl<plat::TLabel>(*this, "ProductName", 8, 0, 159, 24);
  ProductName->Font().Height = -20;
  ProductName->Font().AddStyle(plat::TFontStyle::fsBold);
  Version = AddControl<plat::TLabel>(*this, "Version", 8, 24, 53, 13);
  ProductImage = AddControl<plat::TImage>(*this, "ProductImage", 36, 48, 341, 213);
  ProductImage->Picture().Description = "product picture";
  ProductImage->Picture().Width = 341;
  ProductImage->Picture().Height = 213;
  WebLinkLabel = AddControl<plat::TLabel>(*this, "WebLinkLabel", 24, 280, 45, 13);
  WebLinkLabel->SetCaption("Visit us at");
  WebLink = AddControl<plat::TLabel>(*this, "WebLink", 76, 280, 135, 13);
  WebLink->SetCaption(kWebSite);
  WebLink->Font().Color = plat::clBlue;
  WebLink->Font().AddStyle(plat::TFontStyle::fsUnderline);
  WebLinkLabel2 = AddControl<plat::TLabel>(*this, "WebLinkLabel2", 215, 280, 176, 13);
  WebLinkLabel2->SetCaption("for product information and upgrades.");
  OkButton = AddControl<plat::TButton>(*this, "OkButton", 160, 392, 65, 25);
  OkButton->SetCaption("OK");

  OkButton->OnClick = [this](plat::TObject* sender) { OkButtonClick(sender); };
  WebLink->OnClick = [this](plat::TObject* sender) { OnWebLinkClick(sender); };

  // Must come after the controls are made, since it writes to the labels.
  FormCreate(this);
}

void TAbout_Form::FormCreate(plat::TObject*) {
  SetCaption("About Tarnwick");
  ProductName->SetCaption("Tarnwick");
  Version->SetCaption("Version " + core::TAppRegistry::ReadMachineString("Version"));
}

void TAbout_Form::OkButtonClick(plat::TObject*) { Close(); }

void TAbout_Form::OnWebLinkClick(plat::TObject*) {
  // The scope object puts the former cursor back when the handler is left, also by an exception.
  const plat::TCursorScope hourglass(plat::TCursor::crHourGlass);
  plat::ShellExecute({"", std::string("http://") + kWebSite + "/", "", "", plat::TShowCommand::swShowNormal});
}

void ShowAbout(const std::string& title) {
  const auto form = std::make_unique<TAbout_Form>();
  // Overrides the texts FormCreate set in the constructor; the version label keeps the installed
  // version. The window is freed when the pointer leaves scope, after ShowModal has returned.
  form->SetCaption("About " + title);
  form->ProductName->SetCaption(title);
  form->ShowModal();
}

}  // namespace tw::ui
