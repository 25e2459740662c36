#pragma once
// The preferences of every subsystem moved between memory and the ini file,
// in one fixed order and either direction: loaded once at start-up, stored
// when the main window closes. 108 keys in 29 sections; a file made by the
// program lists them in this order.
#include "platform/Types.h"

class CIni;

// load: every variable takes its value from ini (its default when the key is
// missing); store: ini receives every variable.
void ExchangePreferences(CIni& ini, BOOL load);
// The same with the preferences file; a store writes it at once.
void ExchangePreferences(BOOL load);
