/*
 * Defines two families of GUID constants, each made from its text by MakeGuid at compile time, so
 * they are ready before any code runs and depend on no initialisation order. Being inline, each
 * constant is one object shared by all source files that include the header. Interface ids start
 * with 5A3C1000 and class ids with 5A3C2000; within a family only the last group differs. Both
 * sides of a call meet through these values alone, so changing one cuts off any client built with
 * the old value.
 */
#pragma once
// The modelling host's published interface and class ids: the typed dispatch interfaces its
// objects answer QueryInterface for, and the classes it lets clients create. Header only: the host
// implements them, the system's wrappers name them (as a type library would).

#include "platform/automation/Guid.h"

namespace tw::plat::rose_ids {

// The last group counts up in hexadecimal from A0, so A9 is followed by AA and AF by B0. A new
// interface needs a number that no other id here has: with two equal ids, QueryInterface could not
// tell which interface was asked for.
inline constexpr IID IID_IRoseObject = MakeGuid("{5A3C1000-2B7E-4D19-8C41-0000000000A0}");
inline constexpr IID IID_IRoseItem = MakeGuid("{5A3C1000-2B7E-4D19-8C41-0000000000A1}");
inline constexpr IID IID_IRoseControlledUnit = MakeGuid("{5A3C1000-2B7E-4D19-8C41-0000000000A2}");
inline constexpr IID IID_IRoseCategory = MakeGuid("{5A3C1000-2B7E-4D19-8C41-0000000000A3}");
inline constexpr IID IID_IRoseSubsystem = MakeGuid("{5A3C1000-2B7E-4D19-8C41-0000000000A4}");
inline constexpr IID IID_IRoseModule = MakeGuid("{5A3C1000-2B7E-4D19-8C41-0000000000A5}");
inline constexpr IID IID_IRoseClass = MakeGuid("{5A3C1000-2B7E-4D19-8C41-0000000000A6}");
inline constexpr IID IID_IRoseAttribute = MakeGuid("{5A3C1000-2B7E-4D19-8C41-0000000000A7}");
inline constexpr IID IID_IRoseOperation = MakeGuid("{5A3C1000-2B7E-4D19-8C41-0000000000A8}");
inline constexpr IID IID_IRoseParameter = MakeGuid("{5A3C1000-2B7E-4D19-8C41-0000000000A9}");
inline constexpr IID IID_IRoseRole = MakeGuid("{5A3C1000-2B7E-4D19-8C41-0000000000AA}");
inline constexpr IID IID_IRoseAssociation = MakeGuid("{5A3C1000-2B7E-4D19-8C41-0000000000AB}");
inline constexpr IID IID_IRoseRelation = MakeGuid("{5A3C1000-2B7E-4D19-8C41-0000000000AC}");
inline constexpr IID IID_IRoseInheritRelation = MakeGuid("{5A3C1000-2B7E-4D19-8C41-0000000000AD}");
inline constexpr IID IID_IRoseRealizeRelation = MakeGuid("{5A3C1000-2B7E-4D19-8C41-0000000000AE}");
inline constexpr IID IID_IRoseClassDependency = MakeGuid("{5A3C1000-2B7E-4D19-8C41-0000000000AF}");
inline constexpr IID IID_IRoseClassDiagram = MakeGuid("{5A3C1000-2B7E-4D19-8C41-0000000000B0}");
inline constexpr IID IID_IRoseItemView = MakeGuid("{5A3C1000-2B7E-4D19-8C41-0000000000B1}");
inline constexpr IID IID_IRoseModel = MakeGuid("{5A3C1000-2B7E-4D19-8C41-0000000000B2}");
inline constexpr IID IID_IRoseApplication = MakeGuid("{5A3C1000-2B7E-4D19-8C41-0000000000B3}");
inline constexpr IID IID_IRoseRichType = MakeGuid("{5A3C1000-2B7E-4D19-8C41-0000000000B4}");
inline constexpr IID IID_IRoseProperty = MakeGuid("{5A3C1000-2B7E-4D19-8C41-0000000000B5}");
inline constexpr IID IID_IRoseExternalDocument = MakeGuid("{5A3C1000-2B7E-4D19-8C41-0000000000B6}");
inline constexpr IID IID_IRoseAddInManager = MakeGuid("{5A3C1000-2B7E-4D19-8C41-0000000000B7}");
inline constexpr IID IID_IRoseAddIn = MakeGuid("{5A3C1000-2B7E-4D19-8C41-0000000000B8}");
inline constexpr IID IID_IRoseContextMenuItem = MakeGuid("{5A3C1000-2B7E-4D19-8C41-0000000000B9}");
inline constexpr IID IID_IRoseStringCollection = MakeGuid("{5A3C1000-2B7E-4D19-8C41-0000000000BA}");
// The single-object interfaces end at BB and the collections begin at C0; no id here uses BC to
// BF.
inline constexpr IID IID_IRoseItemSelection = MakeGuid("{5A3C1000-2B7E-4D19-8C41-0000000000BB}");
// Collections: every collection answers IID_IRoseCollection and the id of its element kind.
inline constexpr IID IID_IRoseCollection = MakeGuid("{5A3C1000-2B7E-4D19-8C41-0000000000C0}");
// Each of the three typed collections has a creatable class below, in the same order: C1 goes with
// class number 2, C2 with 3 and C3 with 4.
inline constexpr IID IID_IRoseClassCollection = MakeGuid("{5A3C1000-2B7E-4D19-8C41-0000000000C1}");
inline constexpr IID IID_IRoseModuleCollection = MakeGuid("{5A3C1000-2B7E-4D19-8C41-0000000000C2}");
inline constexpr IID IID_IRoseInheritRelationCollection = MakeGuid("{5A3C1000-2B7E-4D19-8C41-0000000000C3}");

// A class id says what to create, an interface id what to ask the created object for. The
// different first group keeps the two families apart whatever the running number.
inline constexpr CLSID CLSID_CoRoseModel = MakeGuid("{5A3C2000-2B7E-4D19-8C41-000000000001}");
inline constexpr CLSID CLSID_CoRoseClassCollection = MakeGuid("{5A3C2000-2B7E-4D19-8C41-000000000002}");
inline constexpr CLSID CLSID_CoRoseModuleCollection = MakeGuid("{5A3C2000-2B7E-4D19-8C41-000000000003}");
inline constexpr CLSID CLSID_CoRoseInheritRelationCollection = MakeGuid("{5A3C2000-2B7E-4D19-8C41-000000000004}");

}  // namespace tw::plat::rose_ids
