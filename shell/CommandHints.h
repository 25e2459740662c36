#pragma once
// What a button's tip says beyond its name: what the command does where its
// name alone does not tell, and, while it is disabled, what to do first.
// The program toolbar's commands depend on one another ("Μεταγλώττιση"
// needs the text made a program with "Νέο πρόγραμμα" first); their tips say
// so instead of leaving a grey button unexplained.
#include "platform/CString.h"

// Whether the command has more to say than its name.
bool HasCommandHint(int id);
// The tip of a button: name (without '&'), then on lines of their own what
// the command does and, when disabled, what to do first.
CString CommandTipText(int id, const CString& name, bool enabled);
