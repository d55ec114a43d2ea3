// The fake desktop's copy of template 102 against the resource script, so the two cannot drift
// apart: every control with an id, its caption and its position.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/text.h"
#include "fake/fake_dialog_template.h"

namespace orv::test {
namespace {

struct ScriptControl {
    std::string caption;
    int x = 0, y = 0, w = 0, h = 0;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// "#define IDC_CAPTURE 1000" lines of the id header.
std::map<std::string, int> ReadIds(const std::string& header) {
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

// The controls of the dialog IDD_ORVANDEL_DIALOG by id; statements may run over several lines.
std::map<int, ScriptControl> ReadMainDialog(const std::string& script,
                                            const std::map<std::string, int>& ids) {
    std::map<int, ScriptControl> controls;
    const size_t start = script.find("IDD_ORVANDEL_DIALOG DIALOGEX");
    if (start == std::string::npos) return controls;
    const size_t begin = script.find("\nBEGIN", start);
    const size_t end = script.find("\nEND", begin);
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
        std::string keyword;
        words >> keyword;
        std::string rest;
        std::getline(words, rest);
        const std::vector<std::string> args = Arguments(rest);
        ScriptControl c;
        std::string idName;
        std::vector<std::string> position;
        if (keyword == "EDITTEXT" && args.size() >= 5) {
            idName = args[0];
            position.assign(args.begin() + 1, args.begin() + 5);
        } else if (keyword == "CONTROL" && args.size() >= 8) {
            c.caption = Unquoted(args[0]);
            idName = args[1];
            position.assign(args.begin() + 4, args.begin() + 8);
        } else if ((keyword == "PUSHBUTTON" || keyword == "GROUPBOX" ||
                    keyword == "DEFPUSHBUTTON") &&
                   args.size() >= 6) {
            c.caption = Unquoted(args[0]);
            idName = args[1];
            position.assign(args.begin() + 2, args.begin() + 6);
        } else {
            ADD_FAILURE() << "statement not understood: " << statement;
            continue;
        }
        const auto id = ids.find(idName);
        if (id == ids.end()) continue;  // IDC_STATIC: group boxes carry no id
        c.x = std::stoi(position[0]);
        c.y = std::stoi(position[1]);
        c.w = std::stoi(position[2]);
        c.h = std::stoi(position[3]);
        controls[id->second] = c;
    }
    return controls;
}

TEST(DialogTemplate, TheFakeHasEveryControlOfTheResourceScriptAsItStands) {
    const std::string dir = ORVANDEL_RESOURCE_DIR;
    const std::map<std::string, int> ids = ReadIds(ReadFile(dir + "/resource_ids.h"));
    const std::map<int, ScriptControl> script = ReadMainDialog(ReadFile(dir + "/orvandel.rc"), ids);
    ASSERT_FALSE(script.empty()) << "no controls read from " << dir << "/orvandel.rc";

    const std::vector<FakeTemplateControl> fake = FakeMainDialogTemplate();
    EXPECT_EQ(fake.size(), script.size());
    for (const FakeTemplateControl& f : fake) {
        SCOPED_TRACE("control " + std::to_string(f.id));
        const auto s = script.find(f.id);
        ASSERT_NE(s, script.end()) << "not in the resource script";
        EXPECT_EQ(Utf8FromWide(f.caption), s->second.caption);
        EXPECT_EQ((std::vector<int>{f.x, f.y, f.w, f.h}),
                  (std::vector<int>{s->second.x, s->second.y, s->second.w, s->second.h}));
    }
}

}  // namespace
}  // namespace orv::test
