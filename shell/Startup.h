#pragma once
// The program-wide tables, built once in a fixed order before any document
// exists, and the hooks through which the lower layers reach the higher ones
// (cmake/Layers.txt), bound. The application calls this at start-up; the
// tests call it too.
void InitializeProgramTables();
