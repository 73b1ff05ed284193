// The item editor's loaders and savers per kind, read back in the host's journal: what each page
// shows of an item and its "Delphi" model properties, and exactly what Apply writes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rose/DelphiModelProperties.h"
#include "tests/ui/EditorFixture.h"

namespace tw::test {
namespace {

using Lines = std::vector<std::string>;

// The tests follow one cycle: open an item, change controls, apply, then compare the model and the
// journal with exact expectations. The journal proves what was not written as well as what was, so
// it has to be cleared before the Apply under test. The editor is reused within a test, which lets
// a test catch state carried over from the item opened before.
class DelphiEditorSaveTest : public TEditorTest {
 protected:
  // Whatever opening records is dropped here, so Overrides starts from an empty journal. The
  // context is an empty item unless given; several savers behave differently without one.
  void Open(const rose::Item& item, const rose::Item& context = rose::Item()) {
    editor->EditItem(item, context);
    ASSERT_TRUE(editor->Visible());
    ClearJournal();
  }
  void Apply() { user.Click(*editor->ApplyButton); }
  // The user turns to the General page or to the item's Detail page.
  void OnGeneral() { user.SwitchTab(*editor->PageControl, *editor->GeneralSheet); }
  // The caption alone does not identify the page, because other kinds of item may have a page with
  // the same caption, so visibility decides. If no page fits, the tab stays where it was.
  void OnDetail() {
    for (int i = 0; i < editor->PageControl->PageCount(); ++i) {
      plat::TTabSheet* page = editor->PageControl->Pages(i);
      if (page->TabVisible() && page->Caption() == "Detail") user.SwitchTab(*editor->PageControl, *page);
    }
  }
  // The model-property overrides among the changes.
  Lines Overrides() const {
    // Keeps the journal's order, which lets a test check the sequence of writes too. The blank at
    // the end of the prefix excludes any entry whose first word is merely longer.
    Lines out;
    for (const std::string& line : Changes()) {
      if (line.starts_with("OverrideProperty ")) out.push_back(line);
    }
    return out;
  }
};

TEST_F(DelphiEditorSaveTest, AnItemAppliedUnchangedGetsNoModelPropertyOverride) {
  for (const rose::Item& item :
       {rose::Item(Cls("Draw::TShape")), rose::Item(Op("Draw::TShape", "Paint")), rose::Item(Op("Draw::TShape", "Count")),
        rose::Item(Op("Draw::TShape", "Items")), rose::Item(Op("Draw::TShape", "SetCount").Parameters().GetAt(1)),
        rose::Item(Mod("Units", "U1")), rose::Item(Attr("Draw::TShape", "FCount"))}) {
    // The class is passed as context for every item, the module and the class itself included.
    // Loading and saving must agree for each kind: a control that showed a default differently
    // from how it is saved would leave an override here.
    Open(item, Cls("Draw::TShape"));
    Apply();
    EXPECT_EQ(Overrides(), Lines{}) << item.GetQualifiedName();
  }
}

TEST_F(DelphiEditorSaveTest, DocumentationLeftAsItWasKeepsItsOwnLineBreaks) {
  rose::Class shape = Cls("Draw::TShape");
  // Two kinds of line end and a final break are mixed on purpose. The control shows two lines, so
  // writing its text back unasked could lose that difference.
  shape.SetDocumentation("First line.\r\nSecond line.\n");
  Open(shape);
  EXPECT_EQ(editor->generalDocumentationValue->LineCount(), 2);
  Apply();
  EXPECT_EQ(shape.Documentation(), "First line.\r\nSecond line.\n");
  // Once the text really changes, the control's version replaces the whole documentation, with its
  // plain line feeds and without the final break.
  user.EnterText(*editor->generalDocumentationValue, "First line.\nSecond line, changed.");
  Apply();
  EXPECT_EQ(shape.Documentation(), "First line.\nSecond line, changed.");
}

// ----- classes

TEST_F(DelphiEditorSaveTest, AClassShowsItsKindAndSavesPrivateAsImplementationAccessElsePublicAccess) {
  Open(Cls("Draw::TShape"));
  EXPECT_EQ(editor->generalClassKindValue->Text(), "class");
  EXPECT_EQ(Items(*editor->generalClassKindValue), (Lines{"class", "interface", "dispinterface", "object"}));
  EXPECT_TRUE(editor->generalPublicVisibility->Checked());
  // A class has no protected or published access here: the buttons refuse a user's click, yet the
  // loop below shows what saving does if published is checked all the same.
  EXPECT_FALSE(editor->generalProtectedVisibility->EffectivelyEnabled());
  EXPECT_FALSE(editor->generalPublishedVisibility->EffectivelyEnabled());
  EXPECT_THROW(user.Click(*editor->generalProtectedVisibility), plat::EUserActionRefused);

  struct Case {
    plat::TRadioButton* button;
    const char* saved;
  };
  for (const Case& c : {Case{editor->generalPrivateVisibility, "ImplementationAccess"},
                        Case{editor->generalPublicVisibility, "PublicAccess"},
                        Case{editor->generalPublishedVisibility, "PublicAccess"}}) {
    // Set directly and not by a click, because the published button is disabled for a class and a
    // click on it would throw. Private alone maps to ImplementationAccess.
    c.button->SetChecked(true);
    Apply();
    EXPECT_EQ(Cls("Draw::TShape").ExportControl().Name(), c.saved) << c.button->Name();
  }
}

TEST_F(DelphiEditorSaveTest, TheKindInterfaceMakesAPlainClassAnInterfaceButKeepsATypeStereotype) {
  Open(Cls("Draw::TShape"));
  user.ChooseItem(*editor->generalClassKindValue, "interface");
  Apply();
  EXPECT_EQ(Prop(Cls("Draw::TShape"), "Kind"), "interface");
  EXPECT_EQ(Cls("Draw::TShape").Stereotype(), "Interface");
  // Leaving the interface kind must also take back the stereotype that the first Apply gave, or
  // the class would still pass for an interface.
  user.ChooseItem(*editor->generalClassKindValue, "object");
  Apply();
  EXPECT_EQ(Cls("Draw::TShape").Stereotype(), "");

  // TPoint already has the stereotype Record. The new kind is saved as a property, while the
  // stereotype stays, since it says what sort of type this is.
  Open(Cls("Draw::TPoint"));
  user.ChooseItem(*editor->generalClassKindValue, "dispinterface");
  Apply();
  EXPECT_EQ(Prop(Cls("Draw::TPoint"), "Kind"), "dispinterface");
  EXPECT_EQ(Cls("Draw::TPoint").Stereotype(), "Record");
}

// ----- attributes and subsystems

TEST_F(DelphiEditorSaveTest, AnAttributeSavesItsTypeAndVisibility) {
  Open(Attr("Draw::TShape", "FCount"));
  EXPECT_TRUE(editor->generalPrivateVisibility->Checked());
  user.EnterText(*editor->generalTypeValue, "Cardinal");
  user.Click(*editor->generalPublishedVisibility);
  Apply();
  EXPECT_EQ(Attr("Draw::TShape", "FCount").Type(), "Cardinal");
  // Published is saved in two places: the export control becomes PublicAccess and the model
  // property Published becomes True. Either one alone would not tell published from public.
  EXPECT_EQ(Attr("Draw::TShape", "FCount").ExportControl().Name(), "PublicAccess");
  EXPECT_EQ(Prop(Attr("Draw::TShape", "FCount"), "Published"), "True");
  EXPECT_EQ(links.refreshes, Lines{"Logical View::Draw::TShape::FCount / -"});
}

TEST_F(DelphiEditorSaveTest, ASubsystemShowsAndRenamesItsMirroredPackage) {
  // The context ties the subsystem to its package: the documentation is read from the package, and
  // Apply writes name and text to both.
  Open(Sub("Draw"), Cat("Draw"));
  EXPECT_EQ(editor->generalDocumentationValue->Text(), "The drawing unit.") << "the package's documentation";
  user.EnterText(*editor->generalNameValue, "Paint");
  user.EnterText(*editor->generalDocumentationValue, "Painting.");
  Apply();
  EXPECT_EQ(Sub("Paint").Documentation(), "Painting.");
  EXPECT_EQ(Cat("Paint").Documentation(), "Painting.");

  // The same rename without a context changes the subsystem alone; the search proves that no
  // package took or was given the new name.
  Open(Sub("Units"));
  user.EnterText(*editor->generalNameValue, "Modules");
  Apply();
  EXPECT_TRUE(Sub("Modules"));
  EXPECT_EQ(HostModel().FindCategories("Modules").size(), 0u) << "no package without a context";
}

// ----- operations

TEST_F(DelphiEditorSaveTest, AnOverrideShowsAbstractDisabledAndKeepsItsMark) {
  Open(Op("Draw::TShape", "Paint"));
  EXPECT_EQ(editor->operationBindingValue->Text(), "override");
  EXPECT_TRUE(editor->operationAbstractValue->Checked());
  // With the binding override the box cannot be clicked but still shows the stored mark, and Apply
  // must not turn the disabled box into False.
  EXPECT_FALSE(editor->operationAbstractValue->Enabled());
  Apply();
  EXPECT_EQ(Prop(Op("Draw::TShape", "Paint"), "Operation_Abstract"), "True");

  OnDetail();
  // Choosing virtual enables the box, still checked, so the one click below clears it and False is
  // saved.
  user.ChooseItem(*editor->operationBindingValue, "virtual");
  EXPECT_TRUE(editor->operationAbstractValue->Enabled());
  user.Click(*editor->operationAbstractValue);
  user.ChooseItem(*editor->operationKindValue, "class function");
  user.ChooseItem(*editor->operationCallConValue, "stdcall");
  user.TypeText(*editor->operationMessageValue, "WM_PAINT");
  user.TypeText(*editor->operationDispidValue, "7");
  user.Click(*editor->operationOverloadValue);
  OnGeneral();
  user.EnterText(*editor->generalTypeValue, "Boolean");
  // Drops what the first Apply and the steps since then may have recorded, so the list below
  // belongs to the next Apply.
  ClearJournal();
  Apply();
  // The order is the saver's, not the user's: the binding was chosen first, but the kind is
  // written before it. The return type is missing from the list because it is saved on the
  // operation itself and not as a model property.
  EXPECT_EQ(Overrides(), (Lines{
                             "OverrideProperty Logical View::Draw::TShape::Paint(Delphi, Operation_Kind, class function) [changed]",
                             "OverrideProperty Logical View::Draw::TShape::Paint(Delphi, Operation_Binding, virtual) [changed]",
                             "OverrideProperty Logical View::Draw::TShape::Paint(Delphi, Operation_Abstract, False) [changed]",
                             "OverrideProperty Logical View::Draw::TShape::Paint(Delphi, Operation_Message, WM_PAINT) [changed]",
                             "OverrideProperty Logical View::Draw::TShape::Paint(Delphi, Operation_CallingConvention, stdcall) [changed]",
                             "OverrideProperty Logical View::Draw::TShape::Paint(Delphi, Dispid, 7) [changed]",
                             "OverrideProperty Logical View::Draw::TShape::Paint(Delphi, Operation_Overload, True) [changed]",
                         }));
  EXPECT_EQ(Op("Draw::TShape", "Paint").ReturnType(), "Boolean");
}

// ----- properties

TEST_F(DelphiEditorSaveTest, TheDefaultSpecifierShowsItsValueOnlyForDefault) {
  Open(Op("Draw::TShape", "Count"));
  OnDetail();
  // Index 2 is the specifier "default", the choice with which the value field is shown.
  EXPECT_EQ(editor->propertyDefaultRadioGroup->ItemIndex(), 2);
  EXPECT_TRUE(editor->propertyDefaultValue->Showing());
  EXPECT_EQ(editor->propertyDefaultValue->Text(), "0");
  EXPECT_EQ(editor->propertyReadValue->Text(), "FCount");

  user.ChooseItem(*editor->propertyDefaultRadioGroup, "nodefault");
  EXPECT_FALSE(editor->propertyDefaultValue->Showing());
  EXPECT_FALSE(editor->propertyDefaultValueLabel->Showing());
  Apply();
  EXPECT_EQ(Overrides(), Lines{"OverrideProperty Logical View::Draw::TShape::Count(Delphi, Property_DefaultSpecifier, "
                               "nodefault) [changed]"});
  // A hidden value field is not saved, so the old 0 survives under nodefault and there was a
  // single override above.
  EXPECT_EQ(Prop(Op("Draw::TShape", "Count"), "Property_DefaultValue"), "0") << "left as it was";

  user.ChooseItem(*editor->propertyDefaultRadioGroup, "default");
  user.EnterText(*editor->propertyDefaultValue, "5");
  ClearJournal();
  Apply();
  // Now both differ from what is stored, 5 against 0 and default against nodefault, and the value
  // is written before the specifier.
  EXPECT_EQ(Overrides(),
            (Lines{"OverrideProperty Logical View::Draw::TShape::Count(Delphi, Property_DefaultValue, 5) [changed]",
                   "OverrideProperty Logical View::Draw::TShape::Count(Delphi, Property_DefaultSpecifier, default) "
                   "[changed]"}));
}

TEST_F(DelphiEditorSaveTest, APlainPropertyNeverTakesThePreviousArrayPropertysDefaultMark) {
  Open(Op("Draw::TShape", "Items"));
  EXPECT_TRUE(editor->propertyArrayIsDefault->Checked());
  EXPECT_TRUE(editor->propertyArrayIsDefault->Enabled());
  // Opened straight after the array property with nothing applied in between, so a mark left in
  // the box could only come from Items. Loading has to clear it even though the box is disabled
  // for a plain property.
  Open(Op("Draw::TShape", "Count"));
  EXPECT_FALSE(editor->propertyArrayIsDefault->Checked());
  EXPECT_FALSE(editor->propertyArrayIsDefault->Enabled());
  Apply();
  EXPECT_EQ(Prop(Op("Draw::TShape", "Count"), "Property_IsDefaultProperty"), "False");
  // False is read above although nothing was written, so the saver recognised the value as
  // unchanged.
  EXPECT_EQ(Overrides(), Lines{});
}

TEST_F(DelphiEditorSaveTest, ThePropertySpecifiersAreSavedInTheirOrderImplementsAfterStored) {
  Open(Op("Draw::TShape", "List"));
  // The choices come from the class that owns the property, not from a fixed list as for the
  // stored specifier.
  EXPECT_EQ(Items(*editor->propertyImplementsValue), Lines{"IShape"}) << "the interfaces the class inherits from";
  EXPECT_EQ(Items(*editor->propertyStoredValue), (Lines{"True", "False"}));
  OnDetail();
  user.TypeText(*editor->propertyIndexValue, "3");
  user.EnterText(*editor->propertyReadValue, "FItems");
  user.EnterText(*editor->propertyWriteValue, "SetList");
  user.ChooseItem(*editor->propertyStoredValue, "False");
  user.ChooseItem(*editor->propertyImplementsValue, "IShape");
  user.Click(*editor->propertyReadOnlyValue);
  user.Click(*editor->propertyWriteOnlyValue);
  user.TypeText(*editor->propertyDispIdValue, "12");
  Apply();
  // Shared start of the expected entries. They must appear in exactly this sequence, with
  // Implements after Stored. Read-only and write-only are both saved, as neither click clears the
  // other, and the dispatch id goes to Dispid, the same property that operations use.
  const std::string on = "OverrideProperty Logical View::Draw::TShape::List(Delphi, ";
  EXPECT_EQ(Overrides(), (Lines{on + "Property_Index, 3) [changed]", on + "Property_Read, FItems) [changed]",
                                on + "Property_Write, SetList) [changed]", on + "Property_Stored, False) [changed]",
                                on + "Property_Implements, IShape) [changed]", on + "Property_ReadOnly, True) [changed]",
                                on + "Property_WriteOnly, True) [changed]", on + "Dispid, 12) [changed]"}));
}

TEST_F(DelphiEditorSaveTest, ReadAndWriteCandidatesFitThePropertysType) {
  Open(Op("Draw::TShape", "Count"));
  // The field FCount serves for reading and writing alike, while GetCount is offered for reading
  // and SetCount for writing.
  EXPECT_EQ(Items(*editor->propertyReadValue), (Lines{"FCount", "GetCount"}));
  EXPECT_EQ(Items(*editor->propertyWriteValue), (Lines{"FCount", "SetCount"}));
  Open(Op("Draw::TShape", "List"));
  // List has another type, so neither FCount nor the Count accessors are offered; the field that a
  // role stands for is a candidate like an attribute.
  EXPECT_EQ(Items(*editor->propertyReadValue), Lines{"FItems"}) << "the role's field";
  EXPECT_EQ(Items(*editor->propertyWriteValue), Lines{"FItems"});
}

// ----- parameters

TEST_F(DelphiEditorSaveTest, AParameterSavesItsTypeDefaultAndModeAndRefreshesItsOperation) {
  // Held across the saves, so that the parameter can be fetched from it again and compared after
  // Apply.
  const rose::Operation setCount = Op("Draw::TShape", "SetCount");
  Open(setCount.Parameters().GetAt(1), setCount);
  EXPECT_TRUE(editor->parameterConstValue->Checked());
  OnDetail();
  // The parameter started as const, and the saved mode is var alone, so this click replaces the
  // earlier choice.
  user.Click(*editor->parameterVarValue);
  user.TypeText(*editor->parameterDefaultValue, "1");
  Apply();
  const rose::Parameter value = setCount.Parameters().GetAt(1);
  EXPECT_EQ(Prop(value, "Mode"), "var");
  EXPECT_EQ(value.InitValue(), "1");
  EXPECT_EQ(links.refreshes, Lines{"Logical View::Draw::TShape::SetCount / Logical View::Draw::TShape::SetCount::Value"});

  // Leaves the mode without a checked button. Apply must then store an empty mode and not keep the
  // var saved just before.
  editor->parameterVarValue->SetChecked(false);
  Apply();
  EXPECT_EQ(Prop(value, "Mode"), "") << "no button checked";

  Open(value);
  Apply();
  // The list runs on through the whole test, as clearing the journal in Open does not empty it:
  // one refresh from each of the first two Applies, none from the third, makes 2.
  EXPECT_EQ(links.refreshes.size(), 2u) << "no refresh without the operation";
}

}  // namespace
}  // namespace tw::test
