// The deletion of the profile over a random registry: keys, values, protected keys and links
// inside and outside the profile, links to the profile, to each other, to nowhere. Whatever the
// tree holds, nothing outside the profile changes, every key opened is closed, a success leaves
// no profile, and a plain profile within the bounds is always deleted.
#include <algorithm>
#include <set>

#include "common/registry_profile.h"
#include "support/fuzz_support.h"

namespace {

using namespace orv;

const WString kSoftware = u"Software";
const WString kCompany = u"Software\\Pelmark";
const WString kProfile = u"Software\\Pelmark\\Orvandel";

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

// A plain key that carries a REG_LINK "SymbolicLinkValue" is taken for a link by the deletion,
// which then cannot delete it while it has subkeys: a refusal, never a step outside.
bool LooksLikeALink(const FakeRegistry& registry, const WString& path) {
    const std::optional<FakeRegValue> v = registry.value(path, u"SymbolicLinkValue");
    return v && v->type == kRegLink;
}

struct Measured {
    long keys = 0;
    int deepest = 0;
    bool looksLinked = false;  // a plain key with subkeys that looks like a link
};

// The literal tree at path, the key itself at depth 0.
void Measure(const FakeRegistry& registry, const WString& path, int depth, Measured& out) {
    ++out.keys;
    out.deepest = std::max(out.deepest, depth);
    const std::vector<WString> names = registry.subkeyNames(path);
    if (!names.empty() && LooksLikeALink(registry, path)) out.looksLinked = true;
    for (const WString& name : names) Measure(registry, path + u"\\" + name, depth + 1, out);
}

// Plants a tree from the input: up to 64 operations on the keys made so far.
class TreeBuilder {
  public:
    TreeBuilder(FakeRegistry& registry, FuzzedDataProvider& input)
        : m_registry(registry), m_input(input) {}

    void Run() {
        for (int op = 0; op < 64 && m_input.remaining_bytes() > 0; ++op) {
            switch (m_input.ConsumeIntegralInRange<int>(0, 5)) {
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
                default:
                    AddChain();
                    break;
            }
        }
    }

    const std::set<WString>& Protected() const { return m_protected; }

  private:
    WString PickKey() {
        return m_keys[m_input.ConsumeIntegralInRange<size_t>(0, m_keys.size() - 1)];
    }

    WString PickName() {
        if (m_input.ConsumeIntegralInRange<int>(0, 5) != 0) return m_input.PickValueInArray(kNames);
        WString name = fuzz::ConsumeWide(m_input, 12);
        name.erase(std::remove(name.begin(), name.end(), u'\\'), name.end());
        return name.empty() ? WString(u"k") : name;
    }

    WString PickTarget() {
        switch (m_input.ConsumeIntegralInRange<int>(0, 4)) {
            case 0:
                return kFakeUserKernelPath;
            case 1:
                return u"\\Registry\\Machine\\Software";
            case 2:
                return fuzz::ConsumeWide(m_input, 40);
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
        for (int i = 0; i < levels; ++i) path += u"\\L";
        m_registry.createKey(path);
        m_keys.push_back(path);
    }

    void SetValue() {
        const WString key = PickKey();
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
    FuzzedDataProvider& m_input;
    std::vector<WString> m_keys = {kSoftware};
    std::set<WString> m_protected;
};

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
    TreeBuilder builder(registry, input);
    builder.Run();

    const RegistryProfile profile(desktop, kProfileCompanyName, u"Orvandel");
    // The clean-up opens the profile first, creating what is missing; that is not the deletion.
    const bool opened = static_cast<bool>(profile.OpenProfileKey());
    const std::string outside = registry.describeTree(u"", kProfile);
    Measured measured;
    if (registry.keyExists(kProfile)) Measure(registry, kProfile, 0, measured);

    const long result = profile.DeleteTree(WString(), bounds);

    ORV_FUZZ_CHECK(registry.describeTree(u"", kProfile) == outside);
    ORV_FUZZ_CHECK(registry.openHandleCount() == 0);
    ORV_FUZZ_CHECK(registry.badCloseCount() == 0);
    if (result == kErrorSuccess) ORV_FUZZ_CHECK(!registry.keyExists(kProfile));

    // A plain way to a plain profile, nothing protected on it or in it, within the bounds.
    bool plain = opened && !registry.isLink(kCompany) && !LooksLikeALink(registry, kCompany) &&
                 !registry.isLink(kProfile) && !measured.looksLinked &&
                 measured.keys <= bounds.maxKeys && measured.deepest <= bounds.maxDepth;
    for (const WString& key : builder.Protected()) {
        if (Below(kProfile, key) || Below(key, kProfile)) plain = false;
    }
    if (plain) ORV_FUZZ_CHECK(result == kErrorSuccess);
    return 0;
}
