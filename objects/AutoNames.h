#pragma once
// Automatic names of new objects (points A, B, ..., Z, A0, ...; every other
// object a, b, ..., z, a0, ...) and the letter labels of the vertex-labelling
// construction, in the Latin or the Greek alphabet, with primes for later
// cycles, or numbers while F2 is held. One naming state serves the whole
// program run.
#include "core/Vec.h"
#include "platform/CString.h"

class CMyObj;

class CNameDispatcher {
public:
    CNameDispatcher() = default;
    // Names obj (Rename).
    explicit CNameDispatcher(CMyObj* obj);
    virtual ~CNameDispatcher() = default;

    // A point (kPoint) gets the current capital name, any other object the
    // current small name; the name used then advances.
    void Rename(CMyObj* obj);
};

class CVertexLabeler {
public:
    // Appends count labels to labels.
    CVertexLabeler(int count, CVec<CString>& labels);
    virtual ~CVertexLabeler() = default;
};

// The label alphabet follows the keyboard layout, asked anew at every label
// (IsGreekKeyboard). SetLabelAlphabetGreek pins it until FollowKeyboardForLabels.
void SetLabelAlphabetGreek(bool greek);
void FollowKeyboardForLabels();
bool IsLabelAlphabetGreek();

// Start-up: the first letters of both alphabets, the number counter, and the
// vertex letter by the keyboard.
void InitLabelAlphabet();
// Restarts the labels at letter (a Windows-1253 byte).
void SetVertexLetter(char letter);

// The next letter of the alphabet in use; the next label (letter and primes).
char NextVertexLetter();
const CString& NextLabel();
// The current vertex letter and label.
char GetVertexLetter();
const CString& GetVertexLabel();

// Every name and label back to its state at program start (tests only: the
// program itself never restarts the object names).
void ResetNamingState();
