// The texts the program can show, gathered from its sources rather than from a list kept by
// hand: the argument of every call that shows a message (a literal, or a named constant resolved
// to its literal) and every constant of a messages header (*messages.h). A call whose text is
// neither, and is not a parameter handed on by a function that itself shows one, is reported as
// not understood, so that a new way of showing a text fails the scan instead of escaping it.
#pragma once

#include <string>
#include <vector>

namespace orv::test {

struct SourceFile {
    std::string path;  // for the reports: relative to the tree that was read
    std::string text;  // UTF-8
};

struct ShownText {
    std::string text;   // UTF-8, escapes decoded ("\r\n" a carriage return and a line feed)
    std::string where;  // "shell/settings.cpp:40"
};

struct ShownTextScan {
    std::vector<ShownText> texts;
    std::vector<std::string> notUnderstood;  // "file:line: the call as written"
};

// Every .cpp and .h below the folder, in a stable order.
std::vector<SourceFile> ReadSourceTree(const std::string& folder);

ShownTextScan ScanShownTexts(const std::vector<SourceFile>& sources);

// The lines of a text as a reader sees them: split at line breaks, trimmed, empty ones dropped.
std::vector<std::string> VisibleLines(const std::string& text);

}  // namespace orv::test
