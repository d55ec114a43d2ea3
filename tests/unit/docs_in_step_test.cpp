// The README and the Japanese guide in step with the program: each names every option of the
// section "OptionParams" that the settings code reads or writes, every caption of the main
// dialog's template, and quotes every text the program can show. The names come from the program
// itself: the options from what CSettingsStore does with the registry, the captions from the
// resource script, the texts from the call sites in the sources (shown_messages.h); so a new
// option, control or message fails here until both documents have it.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "common/registry_profile.h"
#include "common/text.h"
#include "fake/fake_desktop.h"
#include "shell/settings.h"
#include "unit/resource_script.h"
#include "unit/shown_messages.h"

namespace orv::test {
namespace {

const std::string kRoot = ORVANDEL_SOURCE_ROOT;

// Hands every call on to the fake desktop's registry and notes the names of the values read or
// written in a key whose full name ends in \OptionParams.
class OptionNameRecorder : public RegistryServices {
  public:
    explicit OptionNameRecorder(RegistryServices& inner) : m_inner(inner) {}

    std::set<std::string> names;

    long OpenRegistryKey(KeyHandle parent, const WString& subkey, KeyHandle& out) override {
        return m_inner.OpenRegistryKey(parent, subkey, out);
    }
    long OpenRegistryKeyAsIs(KeyHandle parent, const WString& subkey, RegistryAccess access,
                             KeyHandle& out) override {
        return m_inner.OpenRegistryKeyAsIs(parent, subkey, access, out);
    }
    long CreateRegistryKey(KeyHandle parent, const WString& subkey, KeyHandle& out) override {
        return m_inner.CreateRegistryKey(parent, subkey, out);
    }
    void CloseRegistryKey(KeyHandle key) override { m_inner.CloseRegistryKey(key); }
    long QueryRegistryKeyInfo(KeyHandle key, RegistryKeyInfo& info) override {
        return m_inner.QueryRegistryKeyInfo(key, info);
    }
    long QueryRegistryKeyName(KeyHandle key, WString& fullName) override {
        return m_inner.QueryRegistryKeyName(key, fullName);
    }
    long ReadRegistryValue(KeyHandle key, const WString& name, std::uint32_t& type,
                           std::vector<std::uint8_t>& data) override {
        note(key, name);
        return m_inner.ReadRegistryValue(key, name, type, data);
    }
    long WriteRegistryValue(KeyHandle key, const WString& name, std::uint32_t type,
                            const std::uint8_t* data, std::uint32_t size) override {
        note(key, name);
        return m_inner.WriteRegistryValue(key, name, type, data, size);
    }
    long EnumRegistrySubkey(KeyHandle key, std::uint32_t index, WString& name) override {
        return m_inner.EnumRegistrySubkey(key, index, name);
    }
    long DeleteRegistryKey(KeyHandle key) override { return m_inner.DeleteRegistryKey(key); }
    long RenameRegistryKey(KeyHandle key, const WString& newName) override {
        return m_inner.RenameRegistryKey(key, newName);
    }

  private:
    void note(KeyHandle key, const WString& name) {
        WString full;
        if (m_inner.QueryRegistryKeyName(key, full) != kErrorSuccess) return;
        const std::string path = Utf8FromWide(full);
        const std::string section = "\\OptionParams";
        if (path.size() >= section.size() &&
            path.compare(path.size() - section.size(), section.size(), section) == 0) {
            names.insert(Utf8FromWide(name));
        }
    }

    RegistryServices& m_inner;
};

class SilentReporter : public MessageReporter {
  public:
    void ReportMessage(const WString&) override {}
};

// What the settings code reads and writes in "OptionParams": a save into an empty profile, then
// a load of what it wrote (a load of a missing section reads nothing).
std::set<std::string> OptionNamesOfTheSettings() {
    FakeDesktop desktop;
    OptionNameRecorder recorder(desktop);
    const RegistryProfile profile(recorder, kProfileCompanyName, u"Orvandel");
    CSettingsStore store(profile, desktop);
    Settings settings;
    store.SaveSettings(settings);
    SilentReporter reporter;
    store.LoadSettings(settings, reporter);
    return recorder.names;
}

// Every caption of the main dialog's template: push buttons, check boxes and group boxes.
std::vector<std::string> CaptionsOfTheMainDialog() {
    std::vector<std::string> captions;
    const std::string script = ReadTextFile(std::string(ORVANDEL_RESOURCE_DIR) + "/orvandel.rc");
    for (const ScriptControl& c : ReadDialogControls(script, "IDD_ORVANDEL_DIALOG")) {
        if (!c.caption.empty()) captions.push_back(c.caption);
    }
    return captions;
}

struct Document {
    const char* path;  // below the source tree
    const char* name;  // of the test
};

// For the test names and failure messages.
void PrintTo(const Document& d, std::ostream* os) {
    *os << d.path;
}

const Document kDocuments[] = {{"README.md", "Readme"}, {"docs/README.ja.md", "JapaneseGuide"}};

class DocsInStep : public ::testing::TestWithParam<Document> {
  protected:
    void SetUp() override {
        text = ReadTextFile(kRoot + "/" + GetParam().path);
        ASSERT_FALSE(text.empty()) << "cannot read " << kRoot << "/" << GetParam().path;
    }

    bool names(const std::string& term) const { return text.find(term) != std::string::npos; }

    std::string text;
};

TEST_P(DocsInStep, NamesEveryOptionTheSettingsCodeReadsOrWrites) {
    const std::set<std::string> options = OptionNamesOfTheSettings();
    ASSERT_FALSE(options.empty()) << "the settings touched no value of OptionParams";
    for (const std::string& option : options) {
        EXPECT_TRUE(names(option)) << GetParam().path << " does not name the option " << option
                                   << " of OptionParams, which the settings code reads";
    }
}

TEST_P(DocsInStep, NamesEveryCaptionOfTheMainDialog) {
    const std::vector<std::string> captions = CaptionsOfTheMainDialog();
    ASSERT_FALSE(captions.empty())
        << "no caption read from " << ORVANDEL_RESOURCE_DIR << "/orvandel.rc";
    for (const std::string& caption : captions) {
        EXPECT_TRUE(names(caption)) << GetParam().path << " does not name the control \"" << caption
                                    << "\" of the main dialog (orvandel.rc)";
    }
}

TEST_P(DocsInStep, QuotesEveryTextTheProgramCanShow) {
    const ShownTextScan scan = ScanShownTexts(ReadSourceTree(kRoot + "/src"));
    ASSERT_FALSE(scan.texts.empty()) << "no shown text found below " << kRoot << "/src";
    for (const std::string& call : scan.notUnderstood) {
        ADD_FAILURE() << call << " shows a text that is neither a literal nor a named constant";
    }
    for (const ShownText& shown : scan.texts) {
        for (const std::string& line : VisibleLines(shown.text)) {
            EXPECT_TRUE(names(line)) << GetParam().path << " does not quote \"" << line
                                     << "\", which src/" << shown.where << " can show";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, DocsInStep, ::testing::ValuesIn(kDocuments),
                         [](const ::testing::TestParamInfo<Document>& info) {
                             return std::string(info.param.name);
                         });

// The scan on sources of its own: each way a text reaches the user, and what it cannot read.
struct ScanCase {
    const char* what;
    const char* source;
    std::vector<std::string> texts;
    size_t notUnderstood;
};

TEST(ShownTextScan, FindsEveryWayATextReachesTheUser) {
    const ScanCase cases[] = {
        {"a literal", "void F() { ShowMessage(u\"位置\"); }", {"位置"}, 0},
        {"literals joined over lines, escapes decoded",
         "r.ReportMessage(\n  u\"一\\r\\n\"\n  u\"二\");",
         {"一\r\n二"},
         0},
        {"a named constant of another file", "ReportNotSaved(kText);", {"保存"}, 0},
        {"a parameter handed on by a function that shows it",
         "void A::ShowMessage(const WString& text) { p.ShowMessageBox(text, caption); }",
         {},
         0},
        {"the text argument of the system's box, through a converter",
         "void B(const WString& text) { ::MessageBoxW(h, WidePtr(text), c, 0); }",
         {},
         0},
        {"a call in a comment", "// ShowMessage(u\"no\")\n/* ReportMessage(u\"no\") */", {}, 0},
        {"a text built at run time", "ShowMessage(u\"件数 \" + count);", {}, 1},
        {"a variable that is no parameter", "WString t = Make(); ShowMessage(t);", {}, 1},
    };
    const SourceFile messages{"shell/x_messages.h", "inline const WString kText = u\"保存\";"};
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ShownTextScan scan = ScanShownTexts({SourceFile{"a.cpp", c.source}, messages});
        std::vector<std::string> texts;
        for (const ShownText& t : scan.texts) {
            if (t.where.rfind("a.cpp", 0) == 0) texts.push_back(t.text);
        }
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(scan.notUnderstood.size(), c.notUnderstood)
            << (scan.notUnderstood.empty() ? "" : scan.notUnderstood.front());
    }
}

}  // namespace
}  // namespace orv::test
