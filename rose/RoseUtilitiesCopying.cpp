// The model utilities' copies of items: the fields every item has, then those of an attribute, an
// operation with its parameters, and an association role with its association. Every field is read
// from the source and put on the copy unchanged.

#include "rose/RoseUtilities.h"

namespace tw::rose {

void TRoseUtilities::CopyItem(const Item& source, Item target) const {
  target.SetName(source.Name());
  target.SetDocumentation(source.Documentation());
  target.SetStereotype(source.Stereotype());
  const Collection<PropertyEntry> properties = source.GetAllProperties();
  for (int i = 1; i <= properties.Count(); ++i) {
    const PropertyEntry entry = properties.GetAt(i);
    const std::string tool = entry.ToolName();
    const std::string name = entry.Name();
    // Writing only overridden values keeps a property that the source takes from its defaults from
    // becoming an override on the copy. Overrides that a reused target already has and the source
    // lacks stay in place.
    if (source.IsOverriddenProperty(tool, name)) target.OverrideProperty(tool, name, entry.Value());
  }
}

void TRoseUtilities::CopyAttribute(const Attribute& source, Class target) const {
  const std::string name = source.Name();
  // Reusing an attribute of this name means a second copy updates the first instead of adding a
  // duplicate. A new one starts with an empty type and initial value, which are filled in below.
  Attribute copy = target.Attributes().GetFirst(name);
  if (!copy) copy = target.AddAttribute(name, "", "");
  CopyItem(source, copy);
  copy.SetInitValue(source.InitValue());
  copy.SetType(source.Type());
  copy.SetStatic(source.Static());
  copy.ExportControl().SetName(source.ExportControl().Name());
  copy.Containment().SetName(source.Containment().Name());
  copy.SetDerived(source.Derived());
}

void TRoseUtilities::CopyOperation(const Operation& source, Class target) const {
  // There is no lookup by name here because overloaded operations share one name, and reusing a
  // match could overwrite a different overload.
  Operation copy = target.AddOperation(source.Name(), source.ReturnType());
  CopyItem(source, copy);
  copy.ExportControl().SetName(source.ExportControl().Name());
  copy.Concurrency().SetName(source.Concurrency().Name());
  for (int dispid = 418; dispid <= 425; ++dispid) copy.SetText(dispid, source.Text(dispid));
  copy.SetFlag(427, source.Flag(427));
  const Collection<Parameter> parameters = source.Parameters();
  for (int i = 1; i <= parameters.Count(); ++i) {
    const Parameter parameter = parameters.GetAt(i);
    Parameter added = copy.AddParameter(parameter.Name(), parameter.Type(), parameter.InitValue(), i);
    CopyItem(parameter, added);
    added.SetConst(parameter.Const());
  }
}

void TRoseUtilities::CopyRole(const Role& source, Class target) const {
  const Class supplier = source.GetClass();
  const std::string supplierText = source.SupplierName();
  const std::string name = source.Name();
  Role copy;
  const Collection<Association> associations = target.GetAssociations();
  // The loop ends at the first far end that agrees in supplier class, supplier text and role name.
  // Comparing the name too keeps two fields of the same supplier type apart.
  for (int i = 1; i <= associations.Count() && !copy; ++i) {
    const Role farEnd = associations.GetAt(i).GetOtherRole(target);
    if (farEnd.GetClass().Is(supplier) && farEnd.SupplierName() == supplierText && farEnd.Name() == name)
      copy = farEnd;
  }
  if (!copy) {
    // A known supplier class gives its full qualified name. Without one, only the last part of the
    // text is used, as an identifier: "(Logical View::Sales::Order)" gives "Order".
    const std::string newSupplierText =
        supplier ? supplier.GetQualifiedName() : SupplierIdentifier(Item(), supplierText);
    const Association association = target.AddAssociation(source.GetAssociation().Name(), newSupplierText);
    copy = association.GetOtherRole(target);
    // The target's own end is made non-navigable, so that the new association carries only the
    // copied role; the far end takes its navigability from the source below.
    association.GetCorrespondingRole(target).SetNavigable(false);
  }
  CopyItem(source, copy);
  copy.SetAggregate(source.Aggregate());
  copy.SetStatic(source.Static());
  copy.SetNavigable(source.Navigable());
  copy.SetCardinality(source.Cardinality());
  copy.ExportControl().SetName(source.ExportControl().Name());
  copy.Containment().SetName(source.Containment().Name());
  copy.SetText(629, source.Text(629));
}

}  // namespace tw::rose
