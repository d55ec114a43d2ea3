// Timing the round trips of capture and restore, store and apply, against the bare loops.
#include "round_trip_bench.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "bare_registry.h"
#include "bare_slots.h"
#include "bare_snapshot.h"
#include "bench_timing.h"
#include "e2e_support.h"
#include "posted_click.h"
#include "window_host.h"

namespace bench {

namespace {

constexpr DWORD kSettleTimeoutMs = 60000;

// A pair of the dialog's push buttons: the one that records the scene and the one that brings
// the windows back to it.
struct CommandPair {
    const char* recordName;
    int record;
    const char* bringBackName;
    int bringBack;
};
constexpr CommandPair kSnapshotCommands{"capture", 1000, "restore", 1001};
// Into the current slot: 1 in a new profile, and the apply leaves it at 1, no slot being named.
constexpr CommandPair kSlotCommands{"store", 1011, "apply", 1012};

struct RoundTimes {
    double record = 0;
    double bringBack = 0;
    double settled = 0;
    bool handled = true;
};

int CountAtHome(const std::vector<HWND>& windows) {
    int count = 0;
    for (size_t i = 0; i < windows.size(); ++i) {
        if (e2e::SameRect(e2e::RectOf(windows[i]), HomeRect(static_cast<int>(i)))) ++count;
    }
    return count;
}

// The host window lowest in the Z order: a restore places windows top first, an apply in the
// order of its records, which the store wrote top first, and the host's one thread carries out
// the queued requests in order, so this one comes back last.
size_t LowestWindow(const std::vector<HWND>& windows) {
    std::vector<HWND> topLevel;
    ::EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&topLevel));
    size_t lowest = windows.size() - 1;
    for (HWND h : topLevel) {
        const auto it = std::find(windows.begin(), windows.end(), h);
        if (it != windows.end()) lowest = static_cast<size_t>(it - windows.begin());
    }
    return lowest;
}

// Waits until every window is home; the time it took, from start. It watches the window that
// comes back last, so as not to load the window system while it works, and then checks them
// all. Then waits until the host has handled every request queued before (a sent message is
// handled after the asynchronous placements queued earlier), so that no late show request
// reorders the windows in the middle of the next walk.
double WaitHome(const Host& host, size_t last, double start) {
    const int all = static_cast<int>(host.windows.size());
    const RECT lastHome = HomeRect(static_cast<int>(last));
    e2e::WaitUntil([&] { return e2e::SameRect(e2e::RectOf(host.windows[last]), lastHome); },
                   kSettleTimeoutMs, 1);
    double settled = NowMs() - start;
    if (CountAtHome(host.windows) != all) {
        e2e::WaitUntil([&] { return CountAtHome(host.windows) == all; }, kSettleTimeoutMs, 5);
        settled = NowMs() - start;
    }
    host.WaitIdle();
    return settled;
}

// they stand home again. record and bringBack answer their time, negative when not handled.
template <typename Record, typename BringBack>
RoundTimes TimeRound(const Host& host, Record record, BringBack bringBack) {
    RoundTimes times;
    host.PutHome();
    times.record = record();
    host.ShiftAll();
    const size_t last = LowestWindow(host.windows);
    const double start = NowMs();
    times.bringBack = bringBack();
    times.settled = WaitHome(host, last, start);
    times.handled = times.record >= 0 && times.bringBack >= 0;
    return times;
}

void PrintNotBack(const std::vector<HWND>& windows) {
    int shown = 0;
    for (size_t i = 0; i < windows.size() && shown < 5; ++i) {
        const RECT home = HomeRect(static_cast<int>(i));
        if (e2e::SameRect(e2e::RectOf(windows[i]), home)) continue;
        ++shown;
        std::printf("  not back: window %04zu expected %s, got %s\n", i,
                    e2e::Describe(home).c_str(), e2e::Describe(e2e::RectOf(windows[i])).c_str());
    }
}

// Round 0 warms up and is not kept; stops at the first round not handled, and tells whether all
// were. who is "" for Orvandel and "bare " for the bare loop.
template <typename Round>
bool RunRounds(const char* who, const CommandPair& pair, const Host& host, int repeat, Round round,
               PairFigures& out) {
    bool ok = true;
    for (int r = 0; r <= repeat && ok; ++r) {
        const RoundTimes t = round();
        ok = t.handled;
        std::printf("  %sround %d: %s %.1f, %s %.1f, settled %.1f ms, %d back\n", who, r,
                    pair.recordName, t.record, pair.bringBackName, t.bringBack, t.settled,
                    CountAtHome(host.windows));
        if (r == 0 || !ok) continue;
        out.record.push_back(t.record);
        out.bringBack.push_back(t.bringBack);
        out.settled.push_back(t.settled);
    }
    out.back = CountAtHome(host.windows);
    PrintNotBack(host.windows);
    return ok;
}

// After a restore or an apply the program looks at the placed windows up to three times, half a
// second apart (its check of the placements). The next round begins once those looks are over,
// so that they are timed in neither round; their cost is printed on its own (PrintCheckLook).
constexpr DWORD kCheckQuietMs = 2000;

// A round of clicks on the dialog. A message box would be a failure of the command, and its
// modal loop would flip the marker too early.
RoundTimes OrvandelRound(HWND dialog, const Host& host, const CommandPair& pair) {
    RoundTimes times = TimeRound(
        host, [&] { return PostedClick(dialog, pair.record); },
        [&] { return PostedClick(dialog, pair.bringBack); });
    ::Sleep(kCheckQuietMs);
    if (e2e::FindMessageBox(dialog) != nullptr) {
        std::fprintf(stderr, "bench: Orvandel showed a message in a round of %s and %s\n",
                     pair.recordName, pair.bringBackName);
        times.handled = false;
    }
    return times;
}

// What a command costs beyond its work: a sent message, and a posted click that does nothing.
void PrintDialogLatency(HWND dialog) {
    std::vector<double> trips;
    for (int i = 0; i < 20; ++i) {
        DWORD_PTR result = 0;
        const double start = NowMs();
        ::SendMessageTimeoutW(dialog, WM_NULL, 0, 0, SMTO_NORMAL, kCommandTimeoutMs, &result);
        trips.push_back(NowMs() - start);
    }
    std::printf("  one message to the dialog and back: %.2f ms\n", Median(trips));
    std::vector<double> idle;
    for (int i = 0; i < 20; ++i) idle.push_back(PostedClick(dialog, IDCANCEL));
    std::printf("  a posted click that does nothing (Esc), until its marker: %.2f ms\n",
                Median(idle));
}

// The apply logs one line for every stored record compared with every running window: storing
// all n windows and applying them writes n * n lines, about 60 s at 1,000 windows under Wine and
// some 9 minutes at 3,000. Above this many windows the store and apply run with the log off only.
constexpr size_t kMaxLoggedApplyWindows = 1000;

bool MeasureOrvandel(bool debugLog, const Host& host, int repeat, Figures& out) {
    e2e::DeleteProfile();
    e2e::WriteProfileDword(L"Checkbox", L"EnableDebugLog", debugLog ? 1 : 0);
    RaiseWalkLimitAbove(host);
    e2e::Orvandel app;
    HWND dialog = app.Start();
    if (dialog == nullptr) {
        std::fprintf(stderr, "bench: %s\n", app.Error().c_str());
        return false;
    }
    out.slot.skipped = debugLog && host.windows.size() > kMaxLoggedApplyWindows;
    if (out.slot.skipped) {
        std::printf("  store and apply with the log on: not run above %zu windows (n * n lines)\n",
                    kMaxLoggedApplyWindows);
    }
    const bool ok =
        RunRounds(
            "", kSnapshotCommands, host, repeat,
            [&] { return OrvandelRound(dialog, host, kSnapshotCommands); }, out.snapshot) &&
        (out.slot.skipped ||
         RunRounds(
             "", kSlotCommands, host, repeat,
             [&] { return OrvandelRound(dialog, host, kSlotCommands); }, out.slot));
    PrintDialogLatency(dialog);
    std::wstring log = e2e::WindowText(::GetDlgItem(dialog, 1003));
    std::printf("  Orvandel, debug log %s: log pane %zu characters after the last apply\n",
                debugLog ? "on " : "off", log.size());
    ::PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    app.Process().WaitForExit(e2e::kActionTimeoutMs);
    e2e::DeleteProfile();
    if (!ok) std::fprintf(stderr, "bench: Orvandel did not handle a command in time\n");
    return ok;
}

void MeasureBare(const Host& host, int repeat, Figures& out, size_t& walked) {
    std::vector<BareRecord> stored;
    const auto snapshotRound = [&] {
        stored = std::vector<BareRecord>();
        return TimeRound(
            host, [&] { return TimeMs([&] { BareCapture(stored); }); },
            [&] { return TimeMs([&] { BareRestore(stored); }); });
    };
    RunRounds("bare ", kSnapshotCommands, host, repeat, snapshotRound, out.snapshot);
    walked = stored.size();
    const auto slotRound = [&] {
        return TimeRound(
            host, [] { return TimeMs(BareStore); }, [] { return TimeMs(BareApply); });
    };
    RunRounds("bare ", kSlotCommands, host, repeat, slotRound, out.slot);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kBareProfile);
}

void PrintRow(const char* what, const std::vector<double>& orvandelOn,
              const std::vector<double>& orvandelOff, const std::vector<double>& bare) {
    const double on = Median(orvandelOn);
    const double off = Median(orvandelOff);
    const double base = Median(bare);
    std::printf("  %-22s %10.1f %10.1f %10.1f %9.2f %9.2f\n", what, on, off, base, Ratio(on, base),
                Ratio(off, base));
}

// The three rows of a pair: the record returns, the bringing back returns, and until settled.
void PrintPairRows(const CommandPair& pair, const PairFigures& on, const PairFigures& off,
                   const PairFigures& bare) {
    char what[64];
    std::snprintf(what, sizeof(what), "%s (%d)", pair.recordName, pair.record);
    PrintRow(what, on.record, off.record, bare.record);
    std::snprintf(what, sizeof(what), "%s returns (%d)", pair.bringBackName, pair.bringBack);
    PrintRow(what, on.bringBack, off.bringBack, bare.bringBack);
    std::snprintf(what, sizeof(what), "%s until settled", pair.bringBackName);
    PrintRow(what, on.settled, off.settled, bare.settled);
}

// What one look of the program's check costs when every window stands at its record: one
// GetWindowPlacement per window, the calls the check makes, timed bare from here (median of
// five), against the restore until settled.
void PrintCheckLook(const Host& host, double settledMs) {
    std::vector<double> looks;
    for (int i = 0; i < 5; ++i) {
        looks.push_back(TimeMs([&] {
            for (HWND window : host.windows) {
                WINDOWPLACEMENT placement{};
                placement.length = sizeof(placement);
                ::GetWindowPlacement(window, &placement);
            }
        }));
    }
    const double look = Median(looks);
    std::printf(
        "  one look of the check after the placements (%zu GetWindowPlacement, bare): "
        "%.1f ms, %.1f%% of the restore until settled (log off)\n",
        host.windows.size(), look, settledMs > 0 ? 100.0 * look / settledMs : 0.0);
}

void PrintBack(const CommandPair& pair, const PairFigures& on, const PairFigures& off,
               const PairFigures& bare, int windows) {
    std::printf("  windows back after the last %s: log on %d, log off %d, bare %d (of %d)\n",
                pair.bringBackName, on.back, off.back, bare.back, windows);
}

}  // namespace

bool AllBack(const SizeResult& s) {
    const int slotOn = s.on.slot.skipped ? s.windows : s.on.slot.back;
    return std::min({s.on.snapshot.back, s.off.snapshot.back, slotOn, s.off.slot.back}) ==
           s.windows;
}

bool MeasureSize(int windows, int repeat, SizeResult& result) {
    result.windows = windows;
    Host host;
    std::printf("\n== %d windows of another process\n", windows);
    const double start = NowMs();
    if (!host.Start(windows)) {
        std::fprintf(stderr, "bench: the window host with %d windows did not start\n", windows);
        return false;
    }
    std::printf("  host ready in %.0f ms\n", NowMs() - start);
    size_t walked = 0;
    MeasureBare(host, repeat, result.bare, walked);
    const bool ok = MeasureOrvandel(true, host, repeat, result.on) &&
                    MeasureOrvandel(false, host, repeat, result.off);
    std::printf(
        "\n%d windows of another process, %zu visible titled windows in the walk, "
        "median of %d rounds (ms):\n",
        windows, walked, repeat);
    std::printf("  %-22s %10s %10s %10s %9s %9s\n", "", "log on", "log off", "bare loop", "on/bare",
                "off/bare");
    PrintPairRows(kSnapshotCommands, result.on.snapshot, result.off.snapshot, result.bare.snapshot);
    PrintPairRows(kSlotCommands, result.on.slot, result.off.slot, result.bare.slot);
    PrintBack(kSnapshotCommands, result.on.snapshot, result.off.snapshot, result.bare.snapshot,
              windows);
    PrintBack(kSlotCommands, result.on.slot, result.off.slot, result.bare.slot, windows);
    PrintCheckLook(host, Median(result.off.snapshot.settled));
    host.process.Stop();
    return ok;
}

namespace {

// One line of the summary: a pair's ratios to the bare loop (log on / log off), the time until
// settled per window (log off), and the windows back after the last round.
void PrintSummaryLine(int windows, const CommandPair& pair, const PairFigures& on,
                      const PairFigures& off, const PairFigures& bare) {
    using Series = std::vector<double> PairFigures::*;
    const Series columns[] = {&PairFigures::record, &PairFigures::bringBack, &PairFigures::settled};
    char name[32];
    std::snprintf(name, sizeof(name), "%s/%s", pair.recordName, pair.bringBackName);
    std::printf("  %7d %-15s", windows, name);
    for (const Series column : columns) {
        const double base = Median(bare.*column);
        std::printf(" %7.2f / %5.2f", Ratio(Median(on.*column), base),
                    Ratio(Median(off.*column), base));
    }
    std::printf(" %12.3f %4d / %d\n", windows > 0 ? Median(off.settled) / windows : 0.0,
                std::min(on.back, off.back), windows);
}

}  // namespace

void PrintSummary(const std::vector<SizeResult>& sizes, const StartupResult& startup) {
    std::printf("\nsummary: ratio to the bare loop (log on / log off), settled ms per window\n");
    std::printf("  %7s %-15s %15s %15s %15s %12s %10s\n", "windows", "commands", "record",
                "bring back", "until settled", "ms/window", "back");
    for (const SizeResult& s : sizes) {
        PrintSummaryLine(s.windows, kSnapshotCommands, s.on.snapshot, s.off.snapshot,
                         s.bare.snapshot);
        PrintSummaryLine(s.windows, kSlotCommands, s.on.slot, s.off.slot, s.bare.slot);
    }
    std::printf("  start-up: %.2fx the minimal dialog, %.2fx Orvandel's dialog without its logic\n",
                Ratio(startup.orvandel, startup.minimal), Ratio(startup.orvandel, startup.bare));
}

}  // namespace bench
