/*
 * Hands out names for new objects and labels for vertices from two independent sets of counters
 * shared by the whole program. An object name is stored ready for use: Rename gives it out and
 * then advances it. Labels work the other way round: NextLabel moves on first and keeps the label
 * just issued as the current one. The alphabet is asked for at each step, so Latin and Greek keep
 * separate positions and passes.
 */
#include "objects/AutoNames.h"

#include <cstdlib>
#include <optional>

#include "core/KindIds.h"
#include "core/NumberTexts.h"
#include "objects/MyObj.h"
#include "platform/KeyState.h"

namespace {

constexpr unsigned char kLatinFirst = 'A';
constexpr unsigned char kGreekFirst = 193; // 'Α' in Windows-1253
constexpr int kLatinLetters = 26;
// Positions of the Greek alphabet from its first letter; the code page has
// no letter at 17, so 24 letters remain.
constexpr int kGreekPositions = 25;
constexpr int kGreekGap = 17;

// The names here are the next to be given, not the last ones used. A cycle of -1 means that no
// number follows the letter yet.
struct NameState {
    char smallLetter = 'a';
    int smallCycle = -1;
    CString smallName = "a";
    char capitalLetter = 'A';
    int capitalCycle = -1;
    CString capitalName = "A";
};

// Cycles start at -2 because NextVertexLetter raises them at position 0, before the first letter
// is issued; the first pass thus runs at -1, which adds no mark.
struct LabelState {
    unsigned char latinFirst = kLatinFirst;
    unsigned char greekFirst = kGreekFirst;
    int latinPosition = 0;
    int greekPosition = 0;
    int latinCycle = -2;
    int greekCycle = -2;
    char vertexLetter = 'A';
    CString vertexLabel = "A";
    int numberCounter = 0;
};

NameState s_names;
LabelState s_labels;
// Set only to pin the alphabet (tests); otherwise the layout is asked anew.
std::optional<bool> s_greekOverride;

// After the last letter the first one returns with a number: z is followed by a0, z0 by a1.
void Advance(char& letter, int& cycle, CString& name, char first, char last)
{
    if (letter == last) {
        ++cycle;
        letter = first;
    } else {
        ++letter;
    }
    name = CString(letter);
    if (cycle >= 0)
        name.AppendFormat("%d", cycle);
}

void AdvanceSmall() { Advance(s_names.smallLetter, s_names.smallCycle, s_names.smallName, 'a', 'z'); }

void AdvanceCapital() { Advance(s_names.capitalLetter, s_names.capitalCycle, s_names.capitalName, 'A', 'Z'); }

char ToChar(int byte) { return static_cast<char>(static_cast<unsigned char>(byte & 0xFF)); }

} // namespace

CNameDispatcher::CNameDispatcher(CMyObj* obj) { Rename(obj); }

void CNameDispatcher::Rename(CMyObj* obj)
{
    if (obj == nullptr)
        return;
    if (obj->m_kind == kPoint) {
        obj->m_name = s_names.capitalName;
        // Must follow the assignment, or the stored name would be skipped.
        AdvanceCapital();
    } else {
        obj->m_name = s_names.smallName;
        AdvanceSmall();
    }
}

void SetLabelAlphabetGreek(bool greek) { s_greekOverride = greek; }

void FollowKeyboardForLabels() { s_greekOverride.reset(); }

bool IsLabelAlphabetGreek() { return s_greekOverride ? *s_greekOverride : IsGreekKeyboard(); }

void InitLabelAlphabet()
{
    // Positions and cycles are left alone, so the letter sequence goes on where it was; only the
    // numbers and the current label start over.
    s_labels.latinFirst = kLatinFirst;
    s_labels.greekFirst = kGreekFirst;
    s_labels.numberCounter = 0;
    s_labels.vertexLetter = ToChar(IsLabelAlphabetGreek() ? kGreekFirst : kLatinFirst);
    s_labels.vertexLabel = CString(s_labels.vertexLetter);
}

char NextVertexLetter()
{
    if (IsLabelAlphabetGreek()) {
        int p = s_labels.greekPosition;
        if (p == 0)
            ++s_labels.greekCycle;
        // Position 17 has no letter, so 18 is issued in its place and 19 is stored as the next.
        if (p == kGreekGap)
            p = kGreekGap + 1;
        s_labels.greekPosition = (p + 1) % kGreekPositions;
        return ToChar(s_labels.greekFirst + p);
    }
    const int p = s_labels.latinPosition;
    if (p == 0)
        ++s_labels.latinCycle;
    s_labels.latinPosition = (p + 1) % kLatinLetters;
    return ToChar(s_labels.latinFirst + p);
}

const CString& NextLabel()
{
    const char letter = NextVertexLetter();
    s_labels.vertexLetter = letter;
    s_labels.vertexLabel = CString(letter);
    const int cycle = IsLabelAlphabetGreek() ? s_labels.greekCycle : s_labels.latinCycle;
    // Successive passes give A, then A', then A*, then A'' and A''' with one more quote each time.
    if (cycle == 0)
        s_labels.vertexLabel += '\'';
    else if (cycle == 1)
        s_labels.vertexLabel += '*';
    else if (cycle >= 2)
        s_labels.vertexLabel += CString('\'', cycle);
    return s_labels.vertexLabel;
}

CVertexLabeler::CVertexLabeler(int count, CVec<CString>& labels)
{
    // With F2 held the labels are running numbers, and the letter sequence stays untouched. From a
    // counter of 5, three labels are 5, 6 and 7, and the next is 8.
    if (IsKeyHeld(kVirtualKeyF2)) {
        for (int i = 0; i < count; ++i) {
            CString number;
            number.Format("%d", s_labels.numberCounter + i);
            labels.Add(number);
        }
        // Keeps a negative count from moving the counter back.
        if (count > 0)
            s_labels.numberCounter += count;
        return;
    }
    for (int i = 0; i < count; ++i)
        labels.Add(NextLabel());
}

void SetVertexLetter(char letter)
{
    s_labels.numberCounter = 0;
    if (IsLabelAlphabetGreek()) {
        // Both bytes are converted to signed the same way, so their distance holds for bytes above
        // 127: 195 and 193 become -61 and -63, which gives position 2.
        const int c = std::abs(static_cast<signed char>(letter) - static_cast<signed char>(s_labels.greekFirst));
        s_labels.greekCycle = -2;
        s_labels.greekPosition = c;
        if (c == kGreekGap) {
            s_labels.greekPosition = kGreekGap + 1;
            // The letter moves along with the position, so the current label matches what
            // NextVertexLetter issues next.
            letter = ToChar(static_cast<unsigned char>(letter) + 1);
        }
    } else {
        s_labels.latinCycle = -2;
        s_labels.latinPosition =
            std::abs(static_cast<signed char>(letter) - static_cast<signed char>(s_labels.latinFirst));
    }
    s_labels.vertexLetter = letter;
    s_labels.vertexLabel = CString(letter);
}

char GetVertexLetter() { return s_labels.vertexLetter; }

const CString& GetVertexLabel() { return s_labels.vertexLabel; }

void ResetNamingState()
{
    // The alphabet override is held apart from these two states and survives the reset.
    s_names = NameState();
    s_labels = LabelState();
}
