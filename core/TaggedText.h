#pragma once
// Tagged text: the small HTML subset that text objects, list objects, web
// pages and the PostScript export keep (<b>, <i>, <u>, <em>, <strong>, <p>,
// <br>, <sub>, <sup>, colour tags <font color='#RRGGBB'>, the entities &nbsp;
// &lt; &gt; and the Greek letter entities), and the lighter notation the user
// types: ^x or ^{...} for a superscript, _x or _{...} for a subscript and
// {name:text} for coloured text, name being a colour name or RRGGBB.
//
// A colour tag is exactly 22 characters, its six upper-case digits starting
// 14 characters after the '<'; its closing tag "</font>" has 7. Tags read
// back from markup are found in either letter case and may also be written
// with double quotes or without quotes.
#include "platform/CString.h"

constexpr int kColourTagLength = 22;
constexpr int kColourCloseTagLength = 7;

// The 24 lower-case Greek letter names (alpha ... omega), then the same with
// a capital first letter.
constexpr int kGreekLetterNameCount = 48;
extern CString s_greekLetterNames[kGreekLetterNameCount];
// Fills s_greekLetterNames; calling it again changes nothing.
void InitGreekLetterNames();

// --- Building and reading tags.

// out = "<tag>" text "</tag>".
void WrapInTag(const CString& text, const CString& tag, CString& out);
// When the control's window text is not empty: out += WrapInTag(text, tag)
// and a line feed.
template <class Control>
void AppendControlTextInTag(Control& control, const CString& tag, CString& out)
{
    CString text;
    control.GetWindowText(text);
    if (text.IsEmpty())
        return;
    CString wrapped;
    WrapInTag(text, tag, wrapped);
    out += wrapped;
    out += '\n';
}
// An img tag whose src and alt (in square brackets) are "%s", for the
// picture's file name later, with the two sizes; inside a table cell unless
// plain; followed by a line feed.
void FormatImgTag(CString& out, int width, int height, bool plain);
// on: wraps the length characters at start in bold red; off: removes that
// wrapping again. Nothing happens when the range lies outside the text or,
// for off, when the wrapping is not there.
void HighlightText(CString& text, int start, int length, bool on);
// The next '<' at or after from and the next '>' after it: name = the text
// between them without blanks at either end; returns the index after the
// '>', -1 when either is missing.
int ExtractTagAt(const CString& text, CString& name, int from);
// Two successive tags from pos: tag = the first one's name, inner = the text
// between them, pos = the index after the second. False when either is
// missing.
bool ExtractBetweenTags(const CString& text, CString& tag, CString& inner, int& pos);
// Every "<name>...</name>" becomes value; returns how many were replaced.
int ReplaceTaggedPlaceholders(CString& text, const CString& name, const CString& value);
// The next colour tag at or after from, its closing tag at closePos; -1 when
// none is left (or the next "<font " is not a colour tag).
int FindFontColorTag(const CString& text, int from, int& closePos);
// The next "{" group at or after from: length = the characters of "{name:"
// (or of the whole "{...}" when it holds no ':'), closePos = the '}' that ends
// the coloured text. -1 when there is none or its coloured text is empty.
int FindBraceColourGroup(const CString& text, int from, int& length, int& closePos);
// For each [inner] that starts with a letter: out += inner "<br>" and a line
// feed. Returns how many were added.
int ExtractBracketNames(const CString& text, CString& out);

// --- User notation to markup, and back.

// ^ and _ become sup and sub tags, {name:text} colour tags, and the line
// breaks around <br> are dropped. A text whose first word is "formula" is
// left alone.
void ConvertScriptsToMarkup(CString& text);
// Converts the script character at pos (sub: '_', else '^'); returns where
// the search for the next one goes on.
int ScriptCharToTag(CString& text, int pos, bool sub);
// {name:text} groups of known colours become colour tags; returns how many.
int BracesToColourTags(CString& text);
// The character at closePos becomes "</font>" and the length characters at
// start the colour tag of hex (written in upper case).
void WriteColourTag(CString& text, const CString& hex, int start, int length, int closePos);
// Drops the "\r\n" after and before every "<br>".
void RemoveCrLfAroundBr(CString& text);
// Markup back to the notation the user types.
void MarkupToEditText(CString& text);
// "<tag>x</tag>" becomes ch x, a longer content ch{...}.
void TagsToScriptChars(CString& text, const CString& tag, char ch);
// Colour tags become {name:text} groups; returns how many.
int ColourTagsToBraces(CString& text);
// The 7 characters at closePos become "}" and the openLength characters at
// start "{name:".
void BraceColourGroup(CString& text, const CString& name, int start, int closePos,
                      int openLength = kColourTagLength);
// Inserts "\r\n" after every "<br>".
void AddLineBreakAfterBr(CString& text);

// --- Preparing text for the web-page export.

// Every '\n' without a '\r' before it gets one.
void NormalizeLineBreaks(CString& text);
// "\r\n" inside a paragraph becomes a blank; after a line ending with ':',
// "&nbsp;" or "<br>", or within the first seven characters, "<br>".
void LineBreaksToBr(CString& text);
// Every run of two or more blanks becomes as many "&nbsp;".
void SpacesToNbsp(CString& text);
// Stray '<' (ch '<') or '>' (ch '>') characters, those of comparisons rather
// than tags, become "&lt;" or "&gt;"; the first real tag ends the scan.
void EscapeAngleBrackets(CString& text, char ch);
// Greek letter names standing as whole words become entities (alpha becomes
// &alpha;).
void GreekNamesToEntities(CString& text);
