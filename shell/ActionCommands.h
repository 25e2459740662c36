#pragma once
// The dialogs and commands that the action rows of the tool table run (the
// fixed angle, the triangle dialogs, the picture import and export, the
// pagination overview, the transformation wizard), bound at start-up and
// again by each main window.
void BindActionCommands();
// The dialog or command of an action row; "not available" for those still
// to come.
void RunActionCommand(int command);
