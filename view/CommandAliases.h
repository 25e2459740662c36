#pragma once
// The tool-group buttons of the main toolbar carry ids of their own (alias
// ids); the alias map ties each to the command of its tool, so that a tool
// chosen from a button and from a menu is the same tool and the frame can
// show the right button pressed either way. Built once at start-up, read
// only afterwards; before it is built no id has an alias.
#include <map>

// alias id -> command id
extern std::map<int, int> s_commandAliases;

// Enters the 32 pairs; an entry that exists is overwritten, so a second call
// changes nothing.
void BuildCommandAliases();
// Empties the map (at the end of the program).
void ClearCommandAliases();

// The command of the alias id; id itself when it is no alias.
int ResolveCommandAlias(int id);
// The alias whose command is command; 0 when there is none (no two aliases
// share a command).
int FindCommandAlias(int command);
