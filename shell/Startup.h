#pragma once
// The program-wide tables, built once in a fixed order before any document
// exists. The application calls this at start-up; the tests call it too.
void InitializeProgramTables();
