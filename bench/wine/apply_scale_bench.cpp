// Timing the apply of large slots against thousands of like windows.
#include "apply_scale_bench.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "bare_registry.h"
#include "bare_slots.h"
#include "bare_snapshot.h"
#include "bench_timing.h"
#include "command_line.h"
#include "e2e_support.h"
#include "posted_click.h"
#include "window_host.h"

namespace bench {

namespace {

constexpr wchar_t kScaleSlot[] = L"location#1";

std::wstring SelfPath() {
    wchar_t self[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    return std::wstring(self, length);
}

std::wstring FileNameOf(const std::wstring& path) {
    return path.substr(path.find_last_of(L"\\/") + 1);
}

// Slot 1 below profileKey with records: matching ones describe the host's windows, the others a
// program that does not run. Record j places its window at a rectangle of its own.
void PlantScaleSlot(const std::wstring& profileKey, size_t records, bool matching) {
    const std::wstring slotKey = profileKey + L"\\" + kScaleSlot;
    BareDeleteTree(HKEY_CURRENT_USER, slotKey);
    BareKey slot;
    if (!slot.Create(HKEY_CURRENT_USER, slotKey)) return;
    std::vector<RECT> monitors;
    BareDisplays(monitors);
    BareWriteInt(slot.Get(), L"DisplayCount", static_cast<long>(monitors.size()));
    BareWriteInt(slot.Get(), L"count", static_cast<long>(records));
    const std::wstring self = SelfPath();
    for (size_t j = 0; j < records; ++j) {
        BareKey record;
        if (!record.Create(slot.Get(), BareRecordKey(j))) return;
        const std::wstring strings[kStringCount] = {matching ? FileNameOf(self) : L"absent.exe",
                                                    kSameTitle, kHostClass, L"*",
                                                    matching ? self : L"C:\\absent\\absent.exe"};
        for (int k = 0; k < kStringCount; ++k)
            BareWriteString(record.Get(), kStringNames[k], strings[k]);
        WINDOWPLACEMENT p{};
        p.showCmd = SW_SHOWNORMAL;
        p.rcNormalPosition = HomeRect(static_cast<int>(j));
        BareWritePlacement(record.Get(), p);
        BareWriteInt(record.Get(), L"isValid", 1);
    }
    BareWriteString(slot.Get(), L"comment", L"");
    BareWriteInt(slot.Get(), L"DoMinimizeAnyApp", 0);
}

struct ScaleRow {
    const char* what;
    size_t records;  // 0: a slot stored by the program from the windows on the screen
    bool matching;
    bool debugLog;
};

// One row: a fresh Orvandel on the profile, the slot planted (or stored by button 1011), then
// `repeat` clicks of 1012 from the shifted scene. Prints each click; the median, or a negative
// value when a click was not handled within the deadline (the program is then ended).
double MeasureScaleRow(const ScaleRow& row, const Host& host, int repeat, DWORD deadlineMs) {
    e2e::DeleteProfile();
    e2e::WriteProfileDword(L"Checkbox", L"EnableDebugLog", row.debugLog ? 1 : 0);
    RaiseWalkLimitAbove(host);
    if (row.records > 0) PlantScaleSlot(e2e::kProfileKey, row.records, row.matching);
    e2e::Orvandel app;
    HWND dialog = app.Start();
    if (dialog == nullptr) {
        std::fprintf(stderr, "bench: %s\n", app.Error().c_str());
        return -1.0;
    }
    std::printf("  %s\n", row.what);
    if (row.records == 0) {
        host.PutHome();
        const double stored = PostedClick(dialog, 1011, deadlineMs, 5);
        std::printf("    store (1011): %.1f ms\n", stored);
    }
    std::vector<double> times;
    bool handled = true;
    for (int r = 0; r < repeat && handled; ++r) {
        host.ShiftAll();
        host.WaitIdle();
        const double took = PostedClick(dialog, 1012, deadlineMs, 5);
        handled = took >= 0;
        if (!handled) {
            std::printf("    apply (1012): not handled within %.0f s\n", deadlineMs / 1000.0);
            break;
        }
        host.WaitIdle();
        times.push_back(took);
        std::printf("    apply (1012) round %d: %.1f ms\n", r, took);
    }
    std::wstring log = e2e::WindowText(::GetDlgItem(dialog, 1003));
    std::printf("    log pane %zu characters, message box %s\n", log.size(),
                e2e::FindMessageBox(dialog) != nullptr ? "shown" : "none");
    if (handled) {
        ::PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        app.Process().WaitForExit(e2e::kActionTimeoutMs);
    } else {
        app.Process().Stop();
    }
    e2e::DeleteProfile();
    return handled ? Median(times) : -1.0;
}

}  // namespace

int MeasureApplyScale(int windows, int repeat) {
    const DWORD deadlineMs =
        static_cast<DWORD>(std::max(1, _wtoi(ArgumentValue(L"deadline", L"120").c_str()))) * 1000;
    Host host;
    std::printf("\n== the apply at scale: %d like windows of another process\n", windows);
    if (!host.Start(windows, /*sameTitle=*/true)) {
        std::fprintf(stderr, "bench: the window host with %d windows did not start\n", windows);
        return 1;
    }
    const ScaleRow rows[] = {
        {"1,000 records, none matching, log on", 1000, false, true},
        {"1,000 records, none matching, log off", 1000, false, false},
        {"100 records, all matching, log off", 100, true, false},
        {"1,000 records, all matching, log off", 1000, true, false},
        {"a slot stored from the windows on the screen, log on", 0, true, true},
    };
    // --rows=1,2 runs only those rows (numbered from 1); the bare loop runs with row 4.
    const std::wstring chosen = ArgumentValue(L"rows", L"1,2,3,4,5");
    const auto wanted = [&chosen](size_t k) {
        return chosen.find(std::to_wstring(k + 1)) != std::wstring::npos;
    };
    double figures[std::size(rows)] = {};
    for (size_t k = 0; k < std::size(rows); ++k) {
        if (wanted(k)) figures[k] = MeasureScaleRow(rows[k], host, repeat, deadlineMs);
    }
    if (!wanted(3)) {
        host.process.Stop();
        for (size_t k = 0; k < std::size(rows); ++k) {
            if (wanted(k)) std::printf("  %-55s %10.1f\n", rows[k].what, figures[k]);
        }
        return 0;
    }

    // The bare loop against the same 1,000 matching records, in its own profile.
    PlantScaleSlot(kBareProfile, 1000, true);
    std::vector<double> bare;
    for (int r = 0; r <= repeat; ++r) {
        host.ShiftAll();
        host.WaitIdle();
        const double took = TimeMs(BareApplyEachWindowOnce);
        host.WaitIdle();
        if (r > 0) bare.push_back(took);  // round 0 warms up
        std::printf("  bare loop, one placement per window, round %d: %.1f ms\n", r, took);
    }
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kBareProfile);
    host.process.Stop();

    std::printf(
        "\napply at scale, %d like windows, median of %d clicks (ms; negative: not "
        "handled within %lu s):\n",
        windows, repeat, deadlineMs / 1000);
    for (size_t k = 0; k < std::size(rows); ++k)
        std::printf("  %-55s %10.1f\n", rows[k].what, figures[k]);
    std::printf("  %-55s %10.1f\n", "bare loop, 1,000 records, one placement per window",
                Median(bare));
    std::printf("  1,000 matching records, log off, against the bare loop: %.2fx\n",
                Ratio(figures[3], Median(bare)));
    return 0;
}

}  // namespace bench
