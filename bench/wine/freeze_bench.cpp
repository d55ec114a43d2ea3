// How long the dialog leaves a caller waiting while it captures, restores, stores and applies
// thousands of windows of another process, for two builds of Orvandel.exe side by side, under
// Wine (or Windows).
//
//   orvandel_wine_freeze_bench.exe --old=Z:\path\Orvandel.exe --new=Z:\path\Orvandel.exe
//                                  [--sizes=1000,3000,5000] [--repeat=1] [--log=off]
//
// A thread of the benchmark sends the dialog WM_NULL every 20 ms (SendMessageTimeout), as the
// system asks a window whether it hangs, and keeps when each question was asked and how long
// its answer took. For each command the longest wait of the questions asked while it ran is
// printed, with the command's total time, for each build in turn (old, new, old, new, ...), the
// log pane on as by default and the walk limit (MaxHWNDCount) raised above the window count.
//
// The end of a command: a build that gives the dialog's messages their turn during its work
// may handle any posted message in a break, so a posted marker that is not a command says
// nothing. Commands that come meanwhile wait until the work is over in that build, and in a
// build that does not break its work nothing is handled before the work ends. So before each
// command the apply button gets a caption of the benchmark's (a sent WM_SETTEXT, the dialog
// idle), and behind the command a click on "コメントをボタン名に" (1018, left unchecked) is
// posted: its handler puts the template caption back. The command has ended when the caption
// changes, which this thread reads with GetWindowTextW, from the window system's copy of the
// text, without a message to the dialog. After a restore or an apply the questions go on for
// kTailMs, so that the check's looks of the placed windows are counted too (printed apart).
// Figures are printed, not judged.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench_timing.h"
#include "command_line.h"
#include "e2e_support.h"
#include "window_host.h"

namespace {

using bench::NowMs;

constexpr int kApplyButton = 1012;
constexpr int kCaptionAsCommentBox = 1018;  // its click puts the template caption back
constexpr int kDebugLogBox = 1037;
constexpr DWORD kTailMs = 2000;
constexpr DWORD kSettleTimeoutMs = 120000;
constexpr DWORD kProbeEveryMs = 20;
constexpr DWORD kStartSettleMs = 1000;
const wchar_t kMarkerCaption[] = L"freeze bench marker";

struct Operation {
    const char* name;
    int id;
    bool placesWindows;
};
constexpr Operation kOperations[] = {{"capture", 1000, false},
                                     {"restore", 1001, true},
                                     {"store", 1011, false},
                                     {"apply", 1012, true}};
constexpr int kOperationCount = 4;

// Asks the dialog every 20 ms until stopped; every question's time asked and wait are kept.
class Prober {
  public:
    explicit Prober(HWND dialog) : m_dialog(dialog), m_thread([this] { Run(); }) {}
    Prober(const Prober&) = delete;
    Prober& operator=(const Prober&) = delete;
    ~Prober() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
    }

    // The longest wait of the questions asked from from to to, and when it was asked.
    double Longest(double from, double to, double* askedAt = nullptr) const {
        const std::lock_guard<std::mutex> lock(m_mutex);
        double longest = 0;
        for (const Sample& s : m_samples) {
            if (s.asked < from || s.asked > to || s.waited < longest) continue;
            longest = s.waited;
            if (askedAt != nullptr) *askedAt = s.asked;
        }
        return longest;
    }

  private:
    struct Sample {
        double asked;
        double waited;
    };

    void Run() {
        while (!m_stop) {
            const double asked = NowMs();
            DWORD_PTR result = 0;
            ::SendMessageTimeoutW(m_dialog, WM_NULL, 0, 0, SMTO_NORMAL, 10 * kSettleTimeoutMs,
                                  &result);
            const double waited = NowMs() - asked;
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_samples.push_back(Sample{asked, waited});
            }
            ::Sleep(kProbeEveryMs);
        }
    }

    HWND m_dialog;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<Sample> m_samples;
    std::thread m_thread;
};

struct OperationFigures {
    double longest = -1;      // longest wait while the command ran, ms
    double longestAt = -1;    // when that question was asked, from the post, ms
    double longestTail = -1;  // the same over the command and kTailMs after
    double total = -1;        // from the post to the end of the command, ms
    double settled = -1;      // until every window stood home, ms (placing commands)
    int back = -1;            // windows home after a placing command
};

int CountAtHome(const std::vector<HWND>& windows) {
    int count = 0;
    for (size_t i = 0; i < windows.size(); ++i) {
        if (e2e::SameRect(e2e::RectOf(windows[i]), bench::HomeRect(static_cast<int>(i)))) ++count;
    }
    return count;
}

std::wstring CaptionOf(HWND window) {
    wchar_t text[128] = {};
    ::GetWindowTextW(window, text, 128);
    return text;
}

OperationFigures RunOperation(HWND dialog, const bench::Host& host, const Prober& prober,
                              const Operation& op) {
    OperationFigures f;
    HWND apply = ::GetDlgItem(dialog, kApplyButton);
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(apply, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kMarkerCaption),
                          SMTO_NORMAL, bench::kCommandTimeoutMs, &result);
    if (CaptionOf(apply) != kMarkerCaption) {
        std::fprintf(stderr, "bench: the marker caption did not take\n");
        return f;
    }
    const double start = NowMs();
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(op.id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, op.id)));
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(kCaptionAsCommentBox, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, kCaptionAsCommentBox)));
    const bool ended =
        e2e::WaitUntil([&] { return CaptionOf(apply) != kMarkerCaption; }, kSettleTimeoutMs, 1);
    const double done = NowMs();
    if (!ended) return f;
    f.total = done - start;
    if (op.placesWindows) {
        const int all = static_cast<int>(host.windows.size());
        e2e::WaitUntil([&] { return CountAtHome(host.windows) == all; }, kSettleTimeoutMs, 50);
        f.settled = NowMs() - start;
        f.back = CountAtHome(host.windows);
        const double quietUntil = done + kTailMs;
        while (NowMs() < quietUntil) ::Sleep(20);
    }
    host.WaitIdle();
    // The last question asked before the end may still be waiting.
    ::Sleep(2 * kProbeEveryMs);
    DWORD_PTR answered = 0;
    ::SendMessageTimeoutW(dialog, WM_NULL, 0, 0, SMTO_NORMAL, bench::kCommandTimeoutMs, &answered);
    ::Sleep(2 * kProbeEveryMs);
    double askedAt = start;
    f.longest = prober.Longest(start, done, &askedAt);
    f.longestAt = askedAt - start;
    f.longestTail = op.placesWindows ? prober.Longest(start, done + kTailMs) : f.longest;
    return f;
}

// One run of one build: start, capture, restore, store, apply, close. False on a failure.
bool RunBuild(const std::wstring& exe, const bench::Host& host, bool logOn,
              OperationFigures (&out)[4]) {
    e2e::SetOrvandelExePath(exe);
    e2e::DeleteProfile();
    if (!logOn) e2e::WriteProfileDword(L"Checkbox", L"EnableDebugLog", 0);
    bench::RaiseWalkLimitAbove(host);
    e2e::Orvandel app;
    HWND dialog = app.Start();
    if (dialog == nullptr) {
        std::fprintf(stderr, "bench: %s\n", app.Error().c_str());
        return false;
    }
    if (e2e::CheckState(dialog, kDebugLogBox) != (logOn ? BST_CHECKED : BST_UNCHECKED) ||
        e2e::CheckState(dialog, kCaptionAsCommentBox) != BST_UNCHECKED) {
        std::fprintf(stderr, "bench: the log box is not as asked or the caption box is checked\n");
        return false;
    }
    // The program's own start is over before the first command: a build that does part of its
    // setting up once it is first idle (the join of COM's apartment) would otherwise do it in
    // the middle of the first command's figures.
    ::Sleep(kStartSettleMs);
    bool ok = true;
    {
        const Prober prober(dialog);
        for (int i = 0; i < kOperationCount && ok; ++i) {
            const Operation& op = kOperations[i];
            if (op.id == 1000 || op.id == 1011) host.PutHome();
            if (op.placesWindows) {
                host.ShiftAll();
                host.WaitIdle();
            }
            out[i] = RunOperation(dialog, host, prober, op);
            ok = out[i].total >= 0;
            std::printf("    %-8s total %9.1f ms, longest wait %8.1f ms (asked at %8.1f)", op.name,
                        out[i].total, out[i].longest, out[i].longestAt);
            if (op.placesWindows) {
                std::printf(" (%8.1f with the %lu ms after), settled %9.1f ms, %d of %zu back",
                            out[i].longestTail, kTailMs, out[i].settled, out[i].back,
                            host.windows.size());
            }
            std::printf("\n");
            if (e2e::FindMessageBox(dialog) != nullptr) {
                std::fprintf(stderr, "bench: a message box appeared after %s\n", op.name);
                ok = false;
            }
        }
    }
    ::PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    app.Process().WaitForExit(e2e::kActionTimeoutMs);
    e2e::DeleteProfile();
    return ok;
}

struct Series {
    std::vector<double> longest, longestTail, total, settled;
    int minBack = -1;
    void Add(const OperationFigures& f) {
        longest.push_back(f.longest);
        longestTail.push_back(f.longestTail);
        total.push_back(f.total);
        settled.push_back(f.settled);
        if (f.back >= 0) minBack = minBack < 0 ? f.back : std::min(minBack, f.back);
    }
};

std::string BackText(const Series& s, int windows) {
    if (s.minBack < 0) return "-";
    return s.minBack == windows ? "all" : std::to_string(s.minBack) + "/" + std::to_string(windows);
}

}  // namespace

int main() {
    using namespace bench;
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const std::wstring hostEvent = ArgumentValue(L"host", L"");
    if (!hostEvent.empty()) {
        return RunHost(std::max(1, _wtoi(ArgumentValue(L"windows", L"300").c_str())), hostEvent,
                       false);
    }
    const std::wstring exes[2] = {ArgumentValue(L"old", L""), ArgumentValue(L"new", L"")};
    const int repeat = std::max(1, _wtoi(ArgumentValue(L"repeat", L"1").c_str()));
    // The log pane on, as by default; --log=off for a look at what the trace costs.
    const bool logOn = ArgumentValue(L"log", L"on") != L"off";
    if (exes[0].empty() || exes[1].empty()) {
        std::fprintf(stderr,
                     "usage: orvandel_wine_freeze_bench --old=PATH --new=PATH "
                     "[--sizes=1000,3000,5000] [--repeat=1] [--log=off]\n");
        return 2;
    }
    const char* const buildNames[2] = {"old", "new"};
    struct SizeSeries {
        int windows;
        Series series[2][kOperationCount];
    };
    std::vector<SizeSeries> results;
    bool ok = true;
    for (const int windows : bench::SizeList(bench::ArgumentValue(L"sizes", L"1000,3000,5000"))) {
        Host host;
        std::printf("\n== %d windows of another process\n", windows);
        const double hostStart = NowMs();
        if (!host.Start(windows)) {
            std::fprintf(stderr, "bench: the window host with %d windows did not start\n", windows);
            return 1;
        }
        std::printf("  host ready in %.0f ms\n", NowMs() - hostStart);
        results.push_back(SizeSeries{windows, {}});
        for (int r = 0; r < repeat && ok; ++r) {
            for (int b = 0; b < 2 && ok; ++b) {
                std::printf("  round %d, %s build\n", r + 1, buildNames[b]);
                OperationFigures figures[kOperationCount];
                ok = RunBuild(exes[b], host, logOn, figures);
                if (!ok) break;
                for (int i = 0; i < kOperationCount; ++i)
                    results.back().series[b][i].Add(figures[i]);
            }
        }
        host.process.Stop();
        if (!ok) break;
    }

    std::printf(
        "\nlog %s, medians of %d round(s), ms; longest wait of a WM_NULL sent every %lu ms while "
        "the command ran (in brackets: with the %lu ms after a restore or an apply)\n",
        logOn ? "on" : "off", repeat, kProbeEveryMs, kTailMs);
    std::printf(
        "| operation | windows | old longest wait | new longest wait | old total | "
        "new total | old settled | new settled | back, old / new |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---|\n");
    for (int i = 0; i < kOperationCount; ++i) {
        for (const SizeSeries& s : results) {
            const Series& o = s.series[0][i];
            const Series& n = s.series[1][i];
            if (o.total.empty() || n.total.empty()) continue;
            const Operation& op = kOperations[i];
            char oldWait[64];
            char newWait[64];
            std::snprintf(oldWait, sizeof(oldWait), "%.0f", Median(o.longest));
            std::snprintf(newWait, sizeof(newWait), "%.0f", Median(n.longest));
            if (op.placesWindows) {
                std::snprintf(oldWait, sizeof(oldWait), "%.0f (%.0f)", Median(o.longest),
                              Median(o.longestTail));
                std::snprintf(newWait, sizeof(newWait), "%.0f (%.0f)", Median(n.longest),
                              Median(n.longestTail));
            }
            std::printf("| %s (%d) | %d | %s | %s | %.0f | %.0f |", op.name, op.id, s.windows,
                        oldWait, newWait, Median(o.total), Median(n.total));
            if (op.placesWindows) {
                std::printf(" %.0f | %.0f | %s / %s |\n", Median(o.settled), Median(n.settled),
                            BackText(o, s.windows).c_str(), BackText(n, s.windows).c_str());
            } else {
                std::printf(" - | - | - |\n");
            }
        }
    }
    return ok ? 0 : 1;
}
