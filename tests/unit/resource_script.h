// Reads the resource script as the tests need it: the ids of the id header and the controls of
// one dialog template, each with its keyword, caption, id name, styles and position. The script
// is read as text, so that the tests compare against the file the exe is built from.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace orv::test {

struct ScriptControl {
    std::string keyword;  // PUSHBUTTON, CONTROL, EDITTEXT, GROUPBOX, ...
    std::string caption;  // UTF-8, quotes removed; empty for an edit
    std::string idName;   // IDC_... or IDC_STATIC
    std::string styles;   // the style argument as written ("BS_AUTOCHECKBOX | WS_TABSTOP")
    int x = 0, y = 0, w = 0, h = 0;
};

// The whole file, bytes as stored; empty when it cannot be read.
std::string ReadTextFile(const std::string& path);

// "#define IDC_CAPTURE 1000" lines of the id header.
std::map<std::string, int> ReadResourceIds(const std::string& header);

// The controls of the dialog template of that name, in the order of the script; statements may
// run over several lines. A statement that is not understood is reported as a test failure.
std::vector<ScriptControl> ReadDialogControls(const std::string& script,
                                              const std::string& dialogName);

}  // namespace orv::test
