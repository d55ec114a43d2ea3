// The writes to the profile, a store of a slot and the profile's deletion over a random registry:
// keys, values, protected keys and links inside and outside the profile, links to the profile, to
// each other, to the machine's keys (present or missing), to nowhere, links without a target,
// Software itself a link, real keys holding a REG_LINK "SymbolicLinkValue", and profiles of any
// application name (empty, a path, a name like another key's). Whatever the tree holds, nothing
// outside the profile changes in the user's or the machine's registry, every key opened is closed,
// a write that succeeds is found in a real key of the profile, a deletion that succeeds leaves no
// profile, a plain profile within the bounds is always deleted, and a name that is not one key name
// makes no profile at all. A store leaves its slot as it was, whole with the new records, or gone.
#include <algorithm>
#include <set>

#include "arrange/slot_registry.h"
#include "common/registry_profile.h"
#include "common/text.h"
#include "support/fuzz_support.h"

namespace {

using namespace orv;

const WString kSoftware = u"Software";
const WString kCompany = u"Software\\Pelmark";
// The profile key of the run: below the company key, named by the application name.
WString kProfile = u"Software\\Pelmark\\Orvandel";

const char16_t* const kNames[] = {
    u"Pelmark", u"Orvandel", u"Victim",     u"Checkbox", u"OptionParams",
    u"Sub",     u"Ext",      u"location#1", u"app#0",    u"L",
};

WString Folded(WString text) {
    for (char16_t& c : text) {
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return text;
}

// Whether path is top or below it; names match ignoring ASCII case, as the registry's do.
bool Below(const WString& path, const WString& top) {
    const WString p = Folded(path);
    const WString t = Folded(top);
    return p.size() >= t.size() && p.compare(0, t.size(), t) == 0 &&
           (p.size() == t.size() || p[t.size()] == u'\\');
}

struct Measured {
    long keys = 0;
    int deepest = 0;
};

// The literal tree at path, the key itself at depth 0.
void Measure(const FakeRegistry& registry, const WString& path, int depth, Measured& out) {
    ++out.keys;
    out.deepest = std::max(out.deepest, depth);
    const std::vector<WString> names = registry.subkeyNames(path);
    for (const WString& name : names) Measure(registry, path + u"\\" + name, depth + 1, out);
}

// A value that a write reported as written: in the key at the literal path below the profile,
// with no link on the way.
bool WrittenInsideTheProfile(const FakeRegistry& registry, const WString& section,
                             const WString& name) {
    WString path = kProfile;
    if (registry.isLink(path)) return false;
    WString part;
    for (char16_t c : section + u"\\") {
        if (c != u'\\') {
            part.push_back(c);
        } else if (!part.empty()) {
            path += u"\\" + part;
            part.clear();
            if (registry.isLink(path)) return false;
        }
    }
    return registry.value(path, name).has_value();
}

// What must not change outside the profile while the profile is written: the user's registry
// outside it, and the machine's registry. Opening the profile for writing may create an empty
// company key where there was none, holding the profile key alone.
class Outside {
  public:
    explicit Outside(const FakeRegistry& registry)
        : m_hadCompany(registry.keyExists(kCompany)),
          m_outsideCompany(registry.describeTree(u"", kCompany)),
          m_outsideProfile(registry.describeTree(u"", kProfile)),
          m_machine(registry.describeMachineTree()) {}

    void Check(const FakeRegistry& registry) const {
        if (m_hadCompany) {
            ORV_FUZZ_CHECK(registry.describeTree(u"", kProfile) == m_outsideProfile);
        } else {
            ORV_FUZZ_CHECK(registry.describeTree(u"", kCompany) == m_outsideCompany);
            ORV_FUZZ_CHECK(registry.valueNames(kCompany).empty());
            ORV_FUZZ_CHECK(registry.subkeyNames(kCompany).size() <= 1);
        }
        ORV_FUZZ_CHECK(registry.describeMachineTree() == m_machine);
        ORV_FUZZ_CHECK(registry.openHandleCount() == 0);
        ORV_FUZZ_CHECK(registry.badCloseCount() == 0);
    }

  private:
    bool m_hadCompany;
    std::string m_outsideCompany;
    std::string m_outsideProfile;
    std::string m_machine;
};

// Plants a tree from the input: up to 64 operations on the keys made so far, among them writes
// of the profile as the program's writers make them, each checked.
class TreeBuilder {
  public:
    TreeBuilder(FakeRegistry& registry, const RegistryProfile& profile, FuzzedDataProvider& input)
        : m_registry(registry), m_profile(profile), m_input(input) {}

    void Run() {
        for (int op = 0; op < 64 && m_input.remaining_bytes() > 0; ++op) {
            switch (m_input.ConsumeIntegralInRange<int>(0, 7)) {
                case 0:
                case 1:
                    AddKey(false);
                    break;
                case 2:
                    AddKey(true);
                    break;
                case 3:
                    SetValue();
                    break;
                case 4:
                    Protect();
                    break;
                case 5:
                    AddChain();
                    break;
                case 6:
                    Write();
                    break;
                default:
                    Relink();
                    break;
            }
        }
    }

    const std::set<WString>& Protected() const { return m_protected; }

  private:
    // A section below the profile: one to three names.
    WString PickSection() {
        WString section = PickName();
        const int more = m_input.ConsumeIntegralInRange<int>(0, 2);
        for (int i = 0; i < more; ++i) section += u"\\" + PickName();
        return section;
    }

    WString PickName() {
        if (m_input.ConsumeIntegralInRange<int>(0, 5) != 0) return m_input.PickValueInArray(kNames);
        WString name = fuzz::ConsumeWide(m_input, 12);
        name.erase(std::remove(name.begin(), name.end(), u'\\'), name.end());
        return name.empty() ? WString(u"k") : name;
    }

    // Values into a section, or a record below a section, as the settings, the slot exchange and
    // the store write them.
    void Write() {
        const WString section = PickSection();
        const WString name = PickName();
        const Outside before(m_registry);
        bool written = false;
        WString writtenIn = section;
        switch (m_input.ConsumeIntegralInRange<int>(0, 2)) {
            case 0:
                written =
                    m_profile.WriteInt(section, name, m_input.ConsumeIntegral<std::int32_t>());
                break;
            case 1:
                written = m_profile.WriteStringIn(m_profile.OpenSection(section), name,
                                                  fuzz::ConsumeWide(m_input, 16));
                break;
            default: {
                const WString record = PickName();
                const RegistryWriteKey key =
                    m_profile.CreateSubkey(m_profile.OpenSection(section), record);
                written = m_profile.WriteIntIn(key, name, 1);
                writtenIn = section + u"\\" + record;
                break;
            }
        }
        before.Check(m_registry);
        if (written) {
            ORV_FUZZ_CHECK(WrittenInsideTheProfile(m_registry, writtenIn, name));
            m_keys.push_back(kProfile + u"\\" + writtenIn);
        }
    }

    WString PickKey() {
        return m_keys[m_input.ConsumeIntegralInRange<size_t>(0, m_keys.size() - 1)];
    }

    // A key made a link of its own with the link option but no target, or Software itself a
    // link to the machine's software key: written into as a real key, either would send every
    // write elsewhere. Only keys without subkeys, as a link has none.
    void Relink() {
        const WString key = PickKey();
        if (!m_registry.subkeyNames(key).empty()) return;
        if (key == kSoftware) {
            m_registry.createLink(kSoftware, u"\\Registry\\Machine\\Software");
        } else {
            m_registry.createLinkWithoutTarget(key);
        }
    }

    WString PickTarget() {
        switch (m_input.ConsumeIntegralInRange<int>(0, 5)) {
            case 0:
                return kFakeUserKernelPath;
            case 1:
                return u"\\Registry\\Machine\\Software";
            case 2:
                return fuzz::ConsumeWide(m_input, 40);
            case 3:
                // A key of the machine, mostly one that does not exist.
                return FakeMachineKernelPathOf(u"Software\\" + PickName());
            default:
                return FakeKernelPathOf(PickKey());
        }
    }

    // Below a link the window system would create the key at the link's target; the builder
    // keeps to keys that exist where they are written, as in a real registry.
    void AddKey(bool asLink) {
        const WString parent = PickKey();
        if (m_registry.isLink(parent)) return;
        const WString path = parent + u"\\" + PickName();
        if (asLink) {
            const WString target = PickTarget();
            // A link is created as a new key only.
            if (m_registry.keyExists(path)) return;
            m_registry.createLink(path, target);
        } else {
            m_registry.createKey(path);
        }
        m_keys.push_back(path);
    }

    void AddChain() {
        WString path = PickKey();
        if (m_registry.isLink(path)) return;
        const int levels = m_input.ConsumeIntegralInRange<int>(1, 40);
        for (int i = 0; i < levels; ++i) {
            path += u"\\L";
            // An earlier chain made a link of a key on the way: a real registry creates below the
            // link's target, never below the link itself.
            if (m_registry.isLink(path)) return;
        }
        m_registry.createKey(path);
        m_keys.push_back(path);
    }

    void SetValue() {
        const WString key = PickKey();
        if (m_input.ConsumeBool()) {
            // A real key that holds a link's value: a kernel path, as a link would, of a key
            // inside or outside the profile. It stays a real key.
            const WString target = PickTarget();
            std::vector<std::uint8_t> bytes;
            for (char16_t c : target) {
                bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
                bytes.push_back(static_cast<std::uint8_t>(c >> 8));
            }
            m_registry.setValue(key, u"SymbolicLinkValue", kRegLink, std::move(bytes));
            return;
        }
        const WString name = m_input.ConsumeBool() ? WString(u"SymbolicLinkValue") : PickName();
        const std::uint32_t type = m_input.ConsumeIntegralInRange<std::uint32_t>(0, 11);
        const size_t length = m_input.ConsumeIntegralInRange<size_t>(0, 16);
        m_registry.setValue(key, name, type, m_input.ConsumeBytes<std::uint8_t>(length));
    }

    void Protect() {
        const WString key = PickKey();
        m_registry.protect(key);
        m_protected.insert(key);
    }

    FakeRegistry& m_registry;
    const RegistryProfile& m_profile;
    FuzzedDataProvider& m_input;
    std::vector<WString> m_keys = {kSoftware};
    std::set<WString> m_protected;
};

// A store into slot 1 over whatever the tree holds there and beside it: nothing outside the
// profile changes, and the slot key at its own place is afterwards the tree it was, a real key
// holding exactly the new records, or gone; never a "count" that its records do not meet.
void StoreIntoSlot(FakeRegistry& registry, const RegistryProfile& profile,
                   FuzzedDataProvider& input) {
    const WString slot = kProfile + u"\\location#1";
    const std::string before = registry.describeTree(slot);
    const Outside outside(registry);
    std::vector<SlotRecord> records(input.ConsumeIntegralInRange<size_t>(0, 3));
    for (SlotRecord& record : records) record.title = fuzz::ConsumeWide(input, 8);

    const SlotReplacement result = ReplaceSlot(profile, 1, 1, records);

    outside.Check(registry);
    switch (result) {
        case SlotReplacement::LeftAsItWas:
            ORV_FUZZ_CHECK(registry.describeTree(slot) == before);
            break;
        case SlotReplacement::LeftEmpty:
            ORV_FUZZ_CHECK(!registry.keyExists(slot));
            break;
        case SlotReplacement::Replaced: {
            ORV_FUZZ_CHECK(!registry.isLink(kProfile) && !registry.isLink(slot));
            ORV_FUZZ_CHECK(registry.valueNames(slot) ==
                           std::vector<WString>({u"DisplayCount", u"count"}));
            ORV_FUZZ_CHECK(registry.dword(slot, u"count") ==
                           static_cast<std::int32_t>(records.size()));
            std::vector<WString> expected;
            for (size_t j = 0; j < records.size(); ++j) {
                expected.push_back(u"app#" + DecimalText(static_cast<std::int64_t>(j)));
            }
            std::vector<WString> present = registry.subkeyNames(slot);
            std::sort(expected.begin(), expected.end());
            std::sort(present.begin(), present.end());
            ORV_FUZZ_CHECK(present == expected);
            for (const WString& record : present) {
                ORV_FUZZ_CHECK(!registry.isLink(slot + u"\\" + record));
                ORV_FUZZ_CHECK(registry.valueNames(slot + u"\\" + record).size() ==
                               kRecordValueCount);
            }
            break;
        }
    }
}

// The application name: mostly the normal one, else empty, a path, a name of another key, an
// unusual or an overlong one, or any text.
WString PickApplicationName(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange<int>(0, 15)) {
        case 0:
            return WString();
        case 1:
            return u"Orvandel\\Checkbox";
        case 2:
            return u"..\\Victim";
        case 3:
            return u"Victim";
        case 4:
            return u" ";
        case 5:
            return u".";
        case 6:
            return WString(256, u'n');
        case 7:
            return fuzz::ConsumeWide(input, 12);
        default:
            return u"Orvandel";
    }
}

bool IsOneKeyName(const WString& name) {
    return !name.empty() && name.size() <= 255 && name.find(u'\\') == WString::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    FakeDesktop desktop;
    FakeRegistry& registry = desktop.registry;
    RegistryProfile::TreeBounds bounds;
    if (input.ConsumeBool()) {
        bounds.maxDepth = input.ConsumeIntegralInRange<int>(0, 8);
        bounds.maxKeys = input.ConsumeIntegralInRange<long>(0, 64);
    }
    const WString name = PickApplicationName(input);
    const bool oneKeyName = IsOneKeyName(name);
    kProfile = kCompany + u"\\" + (oneKeyName ? name : WString(u"Orvandel"));
    const RegistryProfile profile(desktop, kProfileCompanyName, name);
    TreeBuilder builder(registry, profile, input);
    builder.Run();
    if (!oneKeyName) {
        // No profile at all: nothing is written, created or deleted.
        const std::string before = registry.describeTree(u"");
        const std::string machineBefore = registry.describeMachineTree();
        ORV_FUZZ_CHECK(!profile.OpenProfileKey());
        ORV_FUZZ_CHECK(!profile.WriteInt(u"Checkbox", u"L", 1));
        ORV_FUZZ_CHECK(profile.DeleteTree(WString(), bounds) == kErrorInvalidName);
        ORV_FUZZ_CHECK(registry.describeTree(u"") == before);
        ORV_FUZZ_CHECK(registry.describeMachineTree() == machineBefore);
        ORV_FUZZ_CHECK(registry.openHandleCount() == 0);
        return 0;
    }

    if (input.remaining_bytes() > 0) StoreIntoSlot(registry, profile, input);

    // The clean-up deletes what the writes left; the profile is opened for writing first.
    const Outside beforeOpen(registry);
    const bool opened = static_cast<bool>(profile.OpenProfileKey());
    beforeOpen.Check(registry);
    const std::string outside = registry.describeTree(u"", kProfile);
    const std::string machine = registry.describeMachineTree();
    Measured measured;
    if (registry.keyExists(kProfile)) Measure(registry, kProfile, 0, measured);

    const long result = profile.DeleteTree(WString(), bounds);

    ORV_FUZZ_CHECK(registry.describeTree(u"", kProfile) == outside);
    ORV_FUZZ_CHECK(registry.describeMachineTree() == machine);
    ORV_FUZZ_CHECK(registry.openHandleCount() == 0);
    ORV_FUZZ_CHECK(registry.badCloseCount() == 0);
    if (result == kErrorSuccess) ORV_FUZZ_CHECK(!registry.keyExists(kProfile));

    // A plain way to a plain profile, nothing protected on it or in it, within the bounds.
    bool plain = opened && !registry.isLink(kSoftware) && !registry.isLink(kCompany) &&
                 !registry.isLink(kProfile) && measured.keys <= bounds.maxKeys &&
                 measured.deepest <= bounds.maxDepth;
    for (const WString& key : builder.Protected()) {
        if (Below(kProfile, key) || Below(key, kProfile)) plain = false;
    }
    if (plain) ORV_FUZZ_CHECK(result == kErrorSuccess);
    return 0;
}
