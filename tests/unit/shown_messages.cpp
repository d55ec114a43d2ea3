#include "unit/shown_messages.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "unit/resource_script.h"

namespace orv::test {
namespace {

// The calls that put a text before the user, and which of their arguments is the text: the
// dialog's own (ShowMessage), the subsystems' (ReportMessage), the saves that did not go in
// (ReportNotSaved), the seam (ShowMessageBox) and the system's (MessageBoxW).
struct ShowingCall {
    const char* name;
    size_t textArgument;
};
constexpr ShowingCall kShowingCalls[] = {
    {"ShowMessage", 0},    {"ReportMessage", 0}, {"ReportNotSaved", 0},
    {"ShowMessageBox", 0}, {"MessageBoxW", 1},
};

bool IsIdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

size_t SkipSpace(const std::string& s, size_t i) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n')) ++i;
    return i;
}

std::string Trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t\r\n");
    const size_t last = s.find_last_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

// The end of the string or character literal that opens at i (at its quote).
size_t LiteralEnd(const std::string& s, size_t i) {
    const char quote = s[i];
    for (++i; i < s.size() && s[i] != quote; ++i) {
        if (s[i] == '\\') ++i;
    }
    return std::min(i + 1, s.size());
}

// The text with its comments blanked out, line breaks kept, so that offsets and line numbers
// stay those of the file and nothing in a comment counts as a call.
std::string WithoutComments(const std::string& s) {
    std::string out = s;
    for (size_t i = 0; i < out.size();) {
        if (out[i] == '"' || out[i] == '\'') {
            i = LiteralEnd(out, i);
        } else if (out.compare(i, 2, "//") == 0) {
            while (i < out.size() && out[i] != '\n') out[i++] = ' ';
        } else if (out.compare(i, 2, "/*") == 0) {
            const size_t end = std::min(out.find("*/", i + 2), out.size() - 2) + 2;
            for (; i < end; ++i) {
                if (out[i] != '\n') out[i] = ' ';
            }
        } else {
            ++i;
        }
    }
    return out;
}

// One or more adjacent string literals (any prefix) from i, decoded and joined; empty when none
// starts there. end is set after the last one.
std::optional<std::string> ReadLiterals(const std::string& s, size_t i, size_t& end) {
    std::optional<std::string> text;
    for (;;) {
        i = SkipSpace(s, i);
        size_t quote = i;
        for (const char* prefix : {"u8", "u", "U", "L"}) {
            const size_t n = std::char_traits<char>::length(prefix);
            if (s.compare(i, n, prefix) == 0 && i + n < s.size() && s[i + n] == '"') quote = i + n;
        }
        if (quote >= s.size() || s[quote] != '"') break;
        const size_t close = LiteralEnd(s, quote);
        std::string decoded;
        for (size_t k = quote + 1; k + 1 < close; ++k) {
            if (s[k] != '\\') {
                decoded.push_back(s[k]);
                continue;
            }
            const char e = s[++k];
            decoded.push_back(e == 'r' ? '\r' : e == 'n' ? '\n' : e == 't' ? '\t' : e);
        }
        text = text.value_or(std::string()) + decoded;
        i = close;
        end = close;
    }
    return text;
}

// The top-level arguments of the call whose "(" is at open, as written; empty when the call
// does not close.
std::vector<std::string> CallArguments(const std::string& s, size_t open) {
    std::vector<std::string> args;
    std::string current;
    int depth = 0;
    for (size_t i = open + 1; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"' || c == '\'') {
            const size_t end = LiteralEnd(s, i);
            current += s.substr(i, end - i);
            i = end - 1;
            continue;
        }
        if (c == '(' || c == '{' || c == '[') ++depth;
        if ((c == ')' || c == '}' || c == ']') && depth-- == 0) {
            args.push_back(Trimmed(current));
            return args;
        }
        if (c == ',' && depth == 0) {
            args.push_back(Trimmed(current));
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    return {};
}

bool IsIdentifier(const std::string& s) {
    return !s.empty() && !(s[0] >= '0' && s[0] <= '9') &&
           std::all_of(s.begin(), s.end(), IsIdentifierChar);
}

struct Definition {
    std::string name;
    std::string text;
    size_t offset;
};

// Every "name = literal;" (also "name[] = literal;") of a text without comments.
std::vector<Definition> LiteralDefinitions(const std::string& s) {
    std::vector<Definition> found;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '"' || s[i] == '\'') {
            i = LiteralEnd(s, i) - 1;
            continue;
        }
        if (!IsIdentifierChar(s[i]) || (i > 0 && IsIdentifierChar(s[i - 1]))) continue;
        size_t j = i;
        while (j < s.size() && IsIdentifierChar(s[j])) ++j;
        const std::string name = s.substr(i, j - i);
        size_t k = SkipSpace(s, j);
        if (s.compare(k, 2, "[]") == 0) k = SkipSpace(s, k + 2);
        if (k < s.size() && s[k] == '=' && (k + 1 >= s.size() || s[k + 1] != '=')) {
            size_t end = 0;
            const std::optional<std::string> text = ReadLiterals(s, k + 1, end);
            if (text && SkipSpace(s, end) < s.size() && s[SkipSpace(s, end)] == ';') {
                found.push_back(Definition{name, *text, i});
            }
        }
        i = j - 1;
    }
    return found;
}

size_t LineOf(const std::string& s, size_t offset) {
    return 1 + static_cast<size_t>(std::count(s.begin(), s.begin() + offset, '\n'));
}

// Whether name is a parameter of a function of this text: "& name" or "* name" before a ","
// or ")".
bool IsParameter(const std::string& s, const std::string& name) {
    for (size_t at = s.find(name); at != std::string::npos; at = s.find(name, at + 1)) {
        const size_t after = SkipSpace(s, at + name.size());
        if (at == 0 || IsIdentifierChar(s[at - 1]) || after >= s.size()) continue;
        if (IsIdentifierChar(s[at + name.size()])) continue;
        size_t before = at;
        while (before > 0 && s[before - 1] == ' ') --before;
        if (before > 0 && (s[before - 1] == '&' || s[before - 1] == '*') &&
            (s[after] == ',' || s[after] == ')')) {
            return true;
        }
    }
    return false;
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::vector<SourceFile> ReadSourceTree(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<SourceFile> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const fs::path& p = it->path();
        if (!it->is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h")) continue;
        files.push_back(
            SourceFile{p.lexically_relative(folder).generic_string(), ReadTextFile(p.string())});
    }
    std::sort(files.begin(), files.end(),
              [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return files;
}

ShownTextScan ScanShownTexts(const std::vector<SourceFile>& sources) {
    std::vector<std::string> cleaned;
    std::vector<Definition> definitions;
    for (const SourceFile& file : sources) {
        cleaned.push_back(WithoutComments(file.text));
        for (const Definition& d : LiteralDefinitions(cleaned.back())) definitions.push_back(d);
    }
    auto resolve = [&](const std::string& name) -> std::optional<std::string> {
        for (const Definition& d : definitions) {
            if (d.name == name) return d.text;
        }
        return std::nullopt;
    };

    ShownTextScan scan;
    for (size_t f = 0; f < sources.size(); ++f) {
        const std::string& s = cleaned[f];
        const std::string& path = sources[f].path;
        // A header of messages holds texts that the program shows, in boxes or in the log.
        if (EndsWith(path, "messages.h")) {
            for (const Definition& d : LiteralDefinitions(s)) {
                scan.texts.push_back(
                    ShownText{d.text, path + ":" + std::to_string(LineOf(s, d.offset))});
            }
        }
        for (const ShowingCall& call : kShowingCalls) {
            const std::string name = call.name;
            for (size_t at = s.find(name + "("); at != std::string::npos;
                 at = s.find(name + "(", at + 1)) {
                if (at > 0 && IsIdentifierChar(s[at - 1])) continue;
                const std::string where = path + ":" + std::to_string(LineOf(s, at));
                const std::vector<std::string> args = CallArguments(s, at + name.size());
                if (args.size() <= call.textArgument) {
                    // Too few arguments, or a call that does not close.
                    scan.notUnderstood.push_back(where + ": " + name + "(...)");
                    continue;
                }
                std::string arg = args[call.textArgument];
                // The parameter list of a declaration or a definition, not a call.
                if (arg.find('&') != std::string::npos || arg.rfind("const ", 0) == 0) continue;
                // A wrapper that only converts (WidePtr(text)) hands its argument on.
                const size_t paren = arg.find('(');
                if (paren != std::string::npos && arg.back() == ')' &&
                    IsIdentifier(Trimmed(arg.substr(0, paren)))) {
                    const std::vector<std::string> inner = CallArguments(arg, paren);
                    if (inner.size() == 1) arg = inner[0];
                }
                size_t end = 0;
                if (const std::optional<std::string> text = ReadLiterals(arg, 0, end);
                    text && Trimmed(arg.substr(end)).empty()) {
                    scan.texts.push_back(ShownText{*text, where});
                } else if (IsIdentifier(arg) && resolve(arg)) {
                    scan.texts.push_back(ShownText{*resolve(arg), where});
                } else if (!(IsIdentifier(arg) && IsParameter(s, arg))) {
                    scan.notUnderstood.push_back(where + ": " + name + "(" + arg + ")");
                }
            }
        }
    }
    return scan;
}

std::vector<std::string> VisibleLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = Trimmed(text.substr(start, end - start));
        if (!line.empty()) lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

}  // namespace orv::test
