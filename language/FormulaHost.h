#pragma once
// Formula objects read, compile and run their expressions through the
// language; start-up binds it.
void BindFormulaLanguage();
