#pragma once
// What the object model asks of the command-line bar.
#include "platform/CString.h"

// While the bar is in its object-names mode, name goes into its edit field;
// nothing otherwise. The bar installs the receiver of names when it enters
// that mode and removes it (null) when it leaves.
using CommandBarNameReceiver = void (*)(const CString& name);
void SetCommandBarNameReceiver(CommandBarNameReceiver receiver);
void ShowNameInCommandBar(const CString& name);
