#pragma once
// Object numbers: in a file or on the clipboard, references between objects
// are 16-bit numbers given to the objects of the object list and then of the
// scheme list in one sequence from 0, before writing and again, in the same
// order, while reading. Also the stored form of the two lists, the fix-up of
// numbers into pointers, and the old-to-new copy map of copy, paste and undo.
//
// One numbering and one copy map serve the whole program: one transfer at a
// time, on the user-interface thread.
//
// Damaged input: every count is checked against what the archive holds, every
// list entry must be of the class its list holds and appear once, and every
// number is looked up before use; a violation throws CArchiveException.
#include "core/Vec.h"
#include "core/Vnt.h"
#include "core/VntLinks.h"
#include "objects/MyObj.h"
#include "platform/Archive.h"
#include "platform/ObList.h"

// kNoObjectNumber (core/VntLinks.h) never names an object: one numbering
// therefore holds at most kMaxNumberedObjects objects.
constexpr int kMaxNumberedObjects = 0xFFFF;

// --- The two lists.
// Numbers both lists, then writes them. Throws CArchiveException when they
// hold more than kMaxNumberedObjects objects together.
void StoreObjectLists(CObList& objects, CObList& schemes, CArchive& ar);
// Reads the object list, numbers it, reads the scheme list, numbers it and
// resolves every object's scheme and every group's members and checks that
// objects and schemes agree on membership; the objects read are appended to
// the two lists. A list count below 1 is an empty list; bytes after the
// scheme list are not read. On failure every object read is deleted, the
// lists are left as they were and the exception is passed on.
void LoadObjectLists(CObList& objects, CObList& schemes, CArchive& ar);

void NumberObjectList(CObList& list);
void NumberObjectListFrom0(CObList& list, bool reset);
// Empties the number map and sets the counter to 0.
void ResetObjectNumbers();

// int count, then each object in the persistent object format.
void WriteObjectList(CObList& list, CArchive& ar);
// int count, then that many objects, each appended to list (a count below 1:
// none). Every entry must be a new object of class expected (a CMyObj when
// null).
void ReadObjectList(CObList& list, CArchive& ar, const CRuntimeClass* expected = nullptr);

// --- Numbers.
// The number of obj; 0 when it has none.
WORD GetObjectNumber(CMyObj* obj);
// The number to store for obj: its number, kNoObjectNumber when it has none.
WORD GetStoredObjectNumber(CMyObj* obj);
// Null when no object has that number.
CMyObj* GetObjectByNumber(int number);
int NumberedObjectCount();

// int count, then one WORD per object (GetStoredObjectNumber).
void WriteObjectNumbers(CObList& list, CArchive& ar);
// int count, then that many WORD numbers, each appended as a pending entry
// (it reads as null until ResolveNumberList); a count below 1: none.
void ReadObjectNumbers(CObList& list, CArchive& ar);
// Every pending entry becomes the object with its number, or null.
void ResolveNumberList(CObList& list);
// Each object's stored scheme number becomes its scheme (0 or a number
// without an object: none; a number naming an object that is not a scheme
// throws CArchiveException); each group's members are resolved.
void ResolveSchemeNumbers(CObList& objects);
// Every object value holding a pending number gets the object with that
// number, or null.
void ResolveNumbersInValues(CVec<CVnt>& values);

// --- Copy map.
void ResetCopyMap();
void RegisterCopy(CMyObj* old, CMyObj* copy);
CMyObj* GetCopyOf(CMyObj* old);
void MapObjectList(CObList& out, CObList& in);
void CopyMapSelected(CPtrVec<CMyObj>& out, CObList& list);
