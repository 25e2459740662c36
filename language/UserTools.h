#pragma once
// Tools that programs make: the stages made by CreateStage, and the user
// tools (kind kUserTool) that CreateTool binds to a function of the program.
// Tools and stages belong to the view, above the language: start-up binds
// the services that make and free them. The user-tool list owns its tools.
#include "core/Vec.h"
#include "core/Vnt.h"
#include "platform/CString.h"

class CMyTool;
class CProgAux;
class CToolStage;

struct UserToolServices {
    // A pick stage (stage type 2) of the cursor resource, its flags and pick
    // flag set, or a plain click stage; null when it cannot be made.
    CToolStage* (*makeStage)(bool pick, int cursor, int flags) = nullptr;
    void (*deleteStage)(CToolStage* stage) = nullptr;
    bool (*isPickStage)(const CToolStage* stage) = nullptr;
    void (*setAcceptedKinds)(CToolStage* stage, const CVec<int>& kinds) = nullptr;
    void (*setStageKind)(CToolStage* stage, int kind) = nullptr;
    // A user tool of that name owning the stages in order, restarted, its
    // last stage building through the user creator; null (the stages
    // deleted) when it cannot be made.
    CMyTool* (*makeTool)(const CString& name, CToolStage* const* stages, int count) = nullptr;
    void (*deleteTool)(CMyTool* tool) = nullptr;
};
void SetUserToolServices(const UserToolServices& services);
const UserToolServices& GetUserToolServices();

// One installed user tool: the tool, its function's name, the program
// binding of the function, and the parameter values of each stage.
struct UserToolRecord {
    CMyTool* tool = nullptr;
    CString name;
    CProgAux* binding = nullptr;
    CVec<CVec<CVnt>> stageValues;
    CString description; // shown with the tool, may be empty
};

int GetUserToolCount();
// Null when i is outside the list.
CMyTool* GetUserTool(int i);
const UserToolRecord* GetUserToolRecord(int i);
// The record of that tool; null when it is no installed user tool.
const UserToolRecord* FindUserToolRecord(const CMyTool* tool);
// Position of the first user tool of that name (case counts), -1 when none.
int FindUserToolByName(const CString& name);
// A tool made elsewhere (a dialog) appended to the installed tools, which
// own it and its binding from now on; its position.
int InstallUserTool(const UserToolRecord& record);
// Every user tool and its binding deleted.
void ClearUserTools();

// The parameter values StageDefines gave a stage that no tool holds yet;
// null for a stage that programs did not make or that a tool holds.
const CVec<CVnt>* GetLooseStageValues(const CToolStage* stage);
