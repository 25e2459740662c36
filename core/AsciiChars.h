#pragma once
// Character classes of the ASCII range only: the bytes above 127 are Greek
// letters in Windows-1253 and are never digits, Latin letters or blanks.

inline char FoldAscii(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }
inline bool IsAsciiDigit(char ch) { return ch >= '0' && ch <= '9'; }
inline bool IsAsciiLetter(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }
inline bool IsAsciiWhiteSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }
