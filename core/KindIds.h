#pragma once
// Construction kind ids as named constants: kNoKind = 0, kPoint = 31,
// kCircle = 251, ... one per row of KindTable.def. The ids are fixed numbers
// that the routine tables, the tool table and range tests rely on; files and
// programs carry the names instead (KindNames.h).

#define KVL_KIND(id, name, command) inline constexpr int name = id;
#include "core/KindTable.def"
#undef KVL_KIND

