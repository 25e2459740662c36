#pragma once
// The codes of the construction language: token codes of the two lexers,
// which double as the node codes of the syntax trees, the indexes of the
// reserved words, and the static type codes.
#include "platform/CString.h"

enum TokenCode {
    tokStart = 0,            // nothing read yet
    tokReal = 1,             // real literal
    tokComma = 2,            // ',' (and ':' for the parser's lexer); list node
    tokNewName = 3,          // a name no table knows
    tokGlobal = 4,           // global variable
    tokFunctionDef = 5,      // function definition (node only)
    tokCall = 6,             // user function
    tokParam = 7,            // parameter of the function being compiled
    tokMath = 8,             // math function
    tokPlus = 9,
    tokMinus = 10,
    tokNegate = 11,          // unary minus (node only)
    tokTimes = 12,
    tokDivide = 13,
    tokPower = 14,
    tokLeftParen = 15,
    tokRightParen = 16,
    tokSemicolon = 17,       // also the statement-sequence node
    tokAssign = 18,          // '='; assignment node
    tokReserved = 19,        // reserved word
    tokConstant = 20,        // symbolic constant
    tokEnd = 21,             // end of text
    tokBadChar = 22,         // a character outside the language (scanning lexer)
    tokGreater = 23,
    tokLess = 24,
    tokGreaterEqual = 25,
    tokLessEqual = 26,
    tokLeftBrace = 27,
    tokRightBrace = 28,
    tokLocal = 29,           // local variable
    tokEqual = 30,
    tokNotEqual = 31,
    tokIf = 32,
    tokWhile = 33,
    tokReturn = 34,
    tokCalc = 35,
    tokBuiltin = 36,         // built-in function
    tokInteger = 37,         // integer literal
    tokPlot = 40,
    tokRelMasters = 41,
    tokDependenceParameters = 42,
    tokSetPointList = 43,
    tokSetMatrix = 44,
    tokKindName = 45,        // construction-kind name such as kCircle
    tokString = 46,          // string literal
    tokModulo = 47,          // '%'
    tokObjectParameters = 48,
    tokCreateTrans = 49,
    tokStageSelects = 50,
    tokStageDefines = 51,
    tokCreateTool = 52,
    tokBuildList = 53,
    tokSetDataEx = 54,
    tokSetListElm = 56,
    tokCopyAllData = 57,
    tokAddListElements = 58,
    tokGetLastObject = 59,
    tokSetMatrixInit = 60,
    // The scanning lexer's own codes.
    tokDirective = 201,      // '#' up to the end of the line or a '>'
    tokComment = 202,
    tokColon = 203,
};

// Indexes of the reserved words; a type word's index is its type code.
enum KeywordIndex {
    kwInt = 0,
    kwDouble = 1,
    kwPoint = 2,
    kwShape = 3,
    kwString = 4,
    kwMatrix = 5,
    kwVoid = 6,
    kwReturn = 7,
    kwIf = 8,
    kwWhile = 9,
    kwElse = 10,
    kwPlot = 11,
    kwCalc = 12,
    kwCreateTrans = 13,
    kwList = 14,
    kwRelMasters = 15,
    kwDependenceParameters = 16,
    kwSetPointList = 17,
    kwSetMatrix = 18,
    kwObjectParameters = 19,
    kwStage = 20,
    kwTool = 21,
    kwStageSelects = 22,
    kwStageDefines = 23,
    kwCreateTool = 24,
    kwBuildList = 25,
    kwSetDataEx = 26,
    kwGetListElmObsolete = 27,
    kwSetListElm = 28,
    kwCopyAllData = 29,
    kwAddListElements = 30,
    kwGetLastObject = 31,
    kwSetMatrixInit = 32,
    kwCount = 33,
};

// Static types beside the value type codes of CVnt (int 0 ... rational 33).
constexpr int kTypeVoid = 6;            // result type only
constexpr int kTypeNoParameters = -111; // the parameter of a parameterless function

// The display name of a token code (string 577 + code); empty for the codes
// without one (5, -1 and every code outside the parser's range).
CString TokenName(int code);
