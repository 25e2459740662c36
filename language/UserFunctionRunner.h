#pragma once
// The results of user tools are recomputed by running the tool's function
// through the language's executor; start-up binds it.
void BindUserFunctionRunner();
