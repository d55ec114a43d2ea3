// The fake desktop's copy of template 102 against the resource script, so the two cannot drift
// apart: every control with an id, its caption and its position.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/text.h"
#include "fake/fake_dialog_template.h"
#include "unit/resource_script.h"

namespace orv::test {
namespace {

// The controls of the main dialog by id; group boxes carry no id (IDC_STATIC) and are left out.
std::map<int, ScriptControl> ReadMainDialog(const std::string& script,
                                            const std::map<std::string, int>& ids) {
    std::map<int, ScriptControl> controls;
    for (const ScriptControl& c : ReadDialogControls(script, "IDD_ORVANDEL_DIALOG")) {
        const auto id = ids.find(c.idName);
        if (id != ids.end()) controls[id->second] = c;
    }
    return controls;
}

TEST(DialogTemplate, TheFakeHasEveryControlOfTheResourceScriptAsItStands) {
    const std::string dir = ORVANDEL_RESOURCE_DIR;
    const std::map<std::string, int> ids = ReadResourceIds(ReadTextFile(dir + "/resource_ids.h"));
    const std::map<int, ScriptControl> script =
        ReadMainDialog(ReadTextFile(dir + "/orvandel.rc"), ids);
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
