#pragma once
// What the object model and the tool stages ask of the command-line bar.
#include "platform/CString.h"

class CMyObj;

// While the bar is in its object-names mode, name goes into its edit field;
// nothing otherwise. The shell binds the receiver at start-up.
using CommandBarNameReceiver = void (*)(const CString& name);
void SetCommandBarNameReceiver(CommandBarNameReceiver receiver);
void ShowNameInCommandBar(const CString& name);

// While the bar is in its colour mode, a picked shape's outline colour (its
// fill colour while Ctrl is held) goes into its edit field; nothing
// otherwise. The shell binds the shower at start-up.
using CommandBarColourShower = void (*)(const CMyObj* obj);
void SetCommandBarColourShower(CommandBarColourShower shower);
void ShowObjectColorInCommandBar(const CMyObj* obj);
