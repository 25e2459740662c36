#pragma once
// Where the find and replace dialog stands: the text object searched, the
// character position of the current match, the search state and whether the
// match is highlighted.
class CMyObj;

struct FindPosition {
    CMyObj* object = nullptr;
    int position = 0;
    int state = 33; // 33 after a reset, 660 once a match was found in the pass
    bool highlighted = false;
};

// Sets object, position and flag; the state is kept.
void SetFindPosition(struct FindPosition& record, CMyObj* object, int position, bool highlighted);
// No object, position 0, state 33, not highlighted.
void ResetFindPosition(struct FindPosition& record);
