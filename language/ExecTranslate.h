#pragma once
// Making the executor's code from a syntax tree.
#include <memory>
#include <unordered_set>

#include "language/ExecCode.h"

class CExecutor;
class CNode;
class CProgramTables;

struct ExecTranslation {
    const CNode* node = nullptr;
    // The node is a function definition: its body becomes the code.
    bool asFunction = false;
    // For a subtree of a running function: that function's code, whose
    // arguments and local slots the subtree may read.
    const CExecCode* frame = nullptr;
};

// Throws CExecuteError (455, 456) for a tree the executor cannot run: an
// index outside its table, a call whose arguments do not match the function,
// a value missing where one is needed. The nodes below keyword statements go
// to stableNodes (their routines run them by themselves).
std::unique_ptr<CExecCode> TranslateTree(CExecutor* executor, const CProgramTables& tables,
                                         const ExecTranslation& what,
                                         std::unordered_set<const CNode*>* stableNodes);

// The argument count of a function definition (none for the no-parameter
// sentinel), -1 for a node that is not a definition.
int DefinitionArgumentCount(const CNode* definition);

// The register form of a function definition (ExecCode.h), or null when the
// function is outside what it covers. Made only from a tree the stack form
// was made from.
std::unique_ptr<CExecCode> TranslateToRegisters(const CProgramTables& tables, const CNode* definition);
// Whether functions get their register form (the tests compare both forms).
extern bool s_registerFunctionCode;
