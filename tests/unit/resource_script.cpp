#include "unit/resource_script.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>

namespace orv::test {
namespace {

// Splits a statement's arguments at commas outside quotes and trims them.
std::vector<std::string> Arguments(const std::string& text) {
    std::vector<std::string> out;
    std::string current;
    bool quoted = false;
    for (char c : text) {
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) {
            out.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    out.push_back(current);
    for (std::string& a : out) {
        const size_t first = a.find_first_not_of(" \t\r\n");
        const size_t last = a.find_last_not_of(" \t\r\n");
        a = first == std::string::npos ? std::string() : a.substr(first, last - first + 1);
    }
    return out;
}

std::string Unquoted(const std::string& s) {
    return s.size() >= 2 && s.front() == '"' ? s.substr(1, s.size() - 2) : s;
}

void SetPosition(ScriptControl& c, const std::vector<std::string>& args, size_t first) {
    c.x = std::stoi(args[first]);
    c.y = std::stoi(args[first + 1]);
    c.w = std::stoi(args[first + 2]);
    c.h = std::stoi(args[first + 3]);
}

}  // namespace

std::string ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::map<std::string, int> ReadResourceIds(const std::string& header) {
    std::map<std::string, int> ids;
    std::istringstream lines(header);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string hash, name, value;
        if (words >> hash >> name >> value && hash == "#define" && !value.empty() &&
            (std::isdigit(static_cast<unsigned char>(value[0])) != 0)) {
            ids[name] = std::stoi(value);
        }
    }
    return ids;
}

std::vector<ScriptControl> ReadDialogControls(const std::string& script,
                                              const std::string& dialogName) {
    std::vector<ScriptControl> controls;
    const size_t start = script.find(dialogName + " DIALOGEX");
    if (start == std::string::npos) return controls;
    const size_t begin = script.find("\nBEGIN", start);
    const size_t end = script.find("\nEND", begin);
    if (begin == std::string::npos || end == std::string::npos) return controls;
    std::istringstream lines(script.substr(begin + 6, end - begin - 6));
    std::vector<std::string> statements;
    std::string line;
    while (std::getline(lines, line)) {
        const size_t indent = line.find_first_not_of(' ');
        if (indent == std::string::npos || line.compare(indent, 2, "//") == 0) continue;
        // Continuation lines are indented further than the statements.
        if (indent > 4 && !statements.empty()) {
            statements.back() += " " + line;
        } else {
            statements.push_back(line);
        }
    }
    for (const std::string& statement : statements) {
        std::istringstream words(statement);
        ScriptControl c;
        words >> c.keyword;
        std::string rest;
        std::getline(words, rest);
        const std::vector<std::string> args = Arguments(rest);
        if (c.keyword == "EDITTEXT" && args.size() >= 5) {
            c.idName = args[0];
            SetPosition(c, args, 1);
            if (args.size() > 5) c.styles = args[5];
        } else if (c.keyword == "CONTROL" && args.size() >= 8) {
            c.caption = Unquoted(args[0]);
            c.idName = args[1];
            c.styles = args[3];
            SetPosition(c, args, 4);
        } else if ((c.keyword == "PUSHBUTTON" || c.keyword == "GROUPBOX" ||
                    c.keyword == "DEFPUSHBUTTON") &&
                   args.size() >= 6) {
            c.caption = Unquoted(args[0]);
            c.idName = args[1];
            SetPosition(c, args, 2);
            if (args.size() > 6) c.styles = args[6];
        } else {
            ADD_FAILURE() << "statement not understood: " << statement;
            continue;
        }
        controls.push_back(c);
    }
    return controls;
}

}  // namespace orv::test
