#pragma once
// The application's settings that drawing code reads. The hover settings
// (objects/HoverSettings.h) live in the ini section "HoverSettings" under
// their names as members of this class.
#include "objects/HoverSettings.h"

class CKorvalineApp : public CHoverSettings {};
