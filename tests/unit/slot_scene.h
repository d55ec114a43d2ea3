// Shared set-up for the scenes of the arrangement slots: programs with windows on one Full HD
// monitor, slots planted as earlier runs leave them, and readers of the slot keys.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "unit/scene.h"

namespace orv::test {

inline const WString kNotepadExe = u"notepad.exe";
inline const WString kNotepadPath = u"C:\\Windows\\System32\\notepad.exe";
inline const WString kNotepadTitle = u"無題 - メモ帳";
inline const WString kPaintExe = u"mspaint.exe";
inline const WString kPaintPath = u"C:\\Windows\\System32\\mspaint.exe";

inline WString SlotKey(int slot) {
    return kProfileKey + u"\\location#" + DecimalText(slot);
}
inline WString RecordKey(int slot, std::uint32_t index) {
    return SlotKey(slot) + u"\\app#" + DecimalText(index);
}

// One stored window record as a test plants it.
struct PlantedRecord {
    WString exeName = kNotepadExe;
    WString title = kNotepadTitle;
    WString className = u"Notepad";
    WString addressURLName = u"*";
    WString fullPathName = kNotepadPath;
    std::int32_t showCmd = 1;
    Rect normal{100, 100, 500, 400};
    std::int32_t isValid = 1;
};

class SlotScene : public Scene {
  protected:
    void SetUp() override { desktop.addMonitor(kFullHd); }

    // A window of a program; windows of the same executable and path share one process.
    WndHandle openWindow(const WString& exe, const WString& path, const WString& title,
                         const WString& className, const Rect& rect) {
        const WString key = exe + u"|" + path;
        auto it = m_pids.find(key);
        if (it == m_pids.end()) it = m_pids.emplace(key, desktop.addProcess(exe, path)).first;
        FakeWindowOptions options;
        options.processId = it->second;
        return desktop.addWindow(title, className, rect, options);
    }
    WndHandle openNotepad(const Rect& rect, const WString& title = kNotepadTitle) {
        return openWindow(kNotepadExe, kNotepadPath, title, u"Notepad", rect);
    }

    // A slot as the store writes it; the short forms make the stored and running paths equal.
    void plantSlot(int slot, const std::vector<PlantedRecord>& records, const WString& comment,
                   std::int32_t displayCount = 1, std::int32_t doMinimize = 0) {
        const WString key = SlotKey(slot);
        desktop.registry.setDword(key, u"DisplayCount", displayCount);
        desktop.registry.setDword(key, u"count", static_cast<std::int32_t>(records.size()));
        for (std::uint32_t j = 0; j < records.size(); ++j) plantRecord(slot, j, records[j]);
        desktop.registry.setString(key, u"comment", comment);
        desktop.registry.setDword(key, u"DoMinimizeAnyApp", doMinimize);
    }
    void plantRecord(int slot, std::uint32_t index, const PlantedRecord& r) {
        const WString key = RecordKey(slot, index);
        desktop.registry.setString(key, u"exeName", r.exeName);
        desktop.registry.setString(key, u"title", r.title);
        desktop.registry.setString(key, u"className", r.className);
        desktop.registry.setString(key, u"addressURLName", r.addressURLName);
        desktop.registry.setString(key, u"fullPathName", r.fullPathName);
        desktop.registry.setDword(key, u"showCmd", r.showCmd);
        desktop.registry.setDword(key, u"rcNorma_top", r.normal.top);
        desktop.registry.setDword(key, u"rcNorma_bottom", r.normal.bottom);
        desktop.registry.setDword(key, u"rcNorma_left", r.normal.left);
        desktop.registry.setDword(key, u"rcNorma_right", r.normal.right);
        desktop.registry.setDword(key, u"ptMaxPosition_x", -1);
        desktop.registry.setDword(key, u"ptMaxPosition_y", -1);
        desktop.registry.setDword(key, u"ptMinPosition_x", -1);
        desktop.registry.setDword(key, u"ptMinPosition_y", -1);
        desktop.registry.setDword(key, u"isValid", r.isValid);
    }

    // The value as text: a string as UTF-8, a REG_DWORD as a signed number, else a note.
    std::string storedValue(const WString& key, const WString& name) const {
        const std::optional<FakeRegValue> v = desktop.registry.value(key, name);
        if (!v) return "(missing)";
        if (v->type == kRegDword && v->bytes.size() == 4) {
            return std::to_string(*desktop.registry.dword(key, name));
        }
        if (v->type == kRegSz) {
            WString text;
            for (size_t i = 0; i + 1 < v->bytes.size(); i += 2) {
                const char16_t c = static_cast<char16_t>(v->bytes[i] | (v->bytes[i + 1] << 8));
                if (c == 0) break;
                text.push_back(c);
            }
            return "\"" + U8(text) + "\"";
        }
        return "(type " + std::to_string(v->type) + ")";
    }

    std::vector<std::string> names(const std::vector<WString>& list) const {
        std::vector<std::string> out;
        for (const WString& n : list) out.push_back(U8(n));
        return out;
    }

    // The registry calls the program made since the last reset of the call counts.
    long registryCalls() const {
        long calls = 0;
        for (PlatformCall call :
             {PlatformCall::kOpenRegistryKey, PlatformCall::kOpenRegistryKeyAsIs,
              PlatformCall::kCreateRegistryKey, PlatformCall::kQueryRegistryKeyInfo,
              PlatformCall::kCloseRegistryKey, PlatformCall::kReadRegistryValue,
              PlatformCall::kWriteRegistryValue, PlatformCall::kEnumRegistrySubkey,
              PlatformCall::kDeleteRegistryKey, PlatformCall::kQueryRegistryKeyName,
              PlatformCall::kRenameRegistryKey}) {
            calls += desktop.callsOf(call);
        }
        return calls;
    }

    std::string slotNumber() const { return U8(desktop.controlText(kIdSlotNumberEdit)); }
    std::string comment() const { return U8(desktop.controlText(kIdSlotCommentEdit)); }

  private:
    std::map<WString, std::uint32_t> m_pids;
};

}  // namespace orv::test
