#pragma once
// The list tools' part of the tool table and the keys of tables.
class CMyTool;

// The pick-many stage of the list tools of many objects (list definition
// kind 1) or of many arcs and circles (kind 2), and the number of picks the
// definition asks for; false for the data of one object.
bool SetupListDependenceTool(CMyTool* tool);
// The tool table's list stages and list kind, and Enter on a table, bound
// at start-up.
void BindListServices();
