#pragma once
// Help: local HTML pages of the KVL_Htmls folder, opened in the desktop's
// browser by their file URL.
#include <functional>

#include "platform/CString.h"

constexpr char kHelpContentsPage[] = "Korvaline.htm";
constexpr char kHelpSearchPage[] = "Search.htm";
constexpr char kHelpVocabularyPage[] = "Vocabulary.htm";

// The page file of a keyword or page name in the help folder.
CString HelpPagePath(const CString& page);
// Opens the page's file when it exists; otherwise text 774. Whether it opened.
bool OpenHelpPage(const CString& page);
// The help index: the page named after the keyword, text 774 when it has none.
bool OpenHelpKeyword(const CString& keyword);
// Tests see the URLs instead of a browser; null restores the desktop.
void SetHelpUrlOpener(std::function<bool(const CString& url)> opener);
