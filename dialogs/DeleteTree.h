#pragma once
// The question before an object is deleted together with its tree of
// dependants, with a box that stops it being asked again in this run.
#include "dialogs/ZelDialog.h"

class CDeleteTree : public CZelDialog {
public:
    static constexpr UINT kTemplateId = 6066;
    static constexpr int kQuestionStatic = 3200;
    static constexpr int kDoNotAskBox = 901;

    CDeleteTree();

    BOOL OnInitDialog() override;
    // "Διαγραφή": the box decides whether the question comes again.
    void OnOK() override;

    // Set once the user asked not to be asked; lasts until the program ends.
    static bool s_doNotAsk;
};

// True at once while the question is switched off; otherwise asks, and is
// false only when the deletion is cancelled.
bool RunDeleteTreeConfirmation();
