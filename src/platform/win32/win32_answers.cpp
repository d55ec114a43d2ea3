// Asking many windows' threads at once whether they run: each is sent WM_NULL with a time-out
// from a worker thread of its own, so that the waits overlap and the caller waits once.
#include <atomic>
#include <vector>

#include "platform/win32/convert.h"
#include "platform/win32/raii.h"
#include "platform/win32/win32_platform.h"

namespace orv::win32 {

namespace {

// Enough workers that a few dozen stopped programs are all asked within the bound; a window
// not reached before the deadline counts as not answering.
constexpr size_t kMostWorkers = 32;
static_assert(kMostWorkers <= MAXIMUM_WAIT_OBJECTS, "all workers are waited for in one call");

struct AskRound {
    std::vector<HWND> windows;
    std::vector<unsigned char> answered;  // one per window, each written by one worker
    std::atomic<size_t> next{0};
    ULONGLONG deadline = 0;
};

DWORD WINAPI AskWindows(LPVOID context) {
    auto* round = static_cast<AskRound*>(context);
    for (;;) {
        const size_t i = round->next.fetch_add(1);
        if (i >= round->windows.size()) return 0;
        const ULONGLONG now = ::GetTickCount64();
        if (now >= round->deadline) continue;
        DWORD_PTR result = 0;
        // SMTO_ABORTIFHUNG: a thread the system already counts as hung fails at once.
        round->answered[i] =
            ::SendMessageTimeoutW(round->windows[i], WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK,
                                  static_cast<UINT>(round->deadline - now), &result) != 0;
    }
}

}  // namespace

void Win32Platform::AskWindowsToAnswer(const std::vector<WndHandle>& windows, unsigned boundMs,
                                       std::vector<bool>& answered) {
    answered.assign(windows.size(), false);
    AskRound round;
    round.deadline = ::GetTickCount64() + boundMs;
    std::vector<size_t> positions;  // of the windows the workers ask
    const DWORD self = ::GetCurrentThreadId();
    for (size_t i = 0; i < windows.size(); ++i) {
        HWND window = ToHwnd(windows[i]);
        const DWORD thread = ::GetWindowThreadProcessId(window, nullptr);
        if (thread == 0) continue;  // gone
        // A message to a window of this thread is a plain call: it answers at once, and a
        // worker asking it would wait for this thread, which is waiting for the worker.
        if (thread == self) {
            answered[i] = true;
            continue;
        }
        round.windows.push_back(window);
        positions.push_back(i);
    }
    if (round.windows.empty()) return;
    round.answered.assign(round.windows.size(), 0);

    const size_t wanted = round.windows.size() < kMostWorkers ? round.windows.size() : kMostWorkers;
    std::vector<UniqueHandle> workers;
    std::vector<HANDLE> waitable;
    for (size_t k = 0; k < wanted; ++k) {
        UniqueHandle worker(::CreateThread(nullptr, 64 * 1024, AskWindows, &round,
                                           STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr));
        // Fewer workers share the windows; those not reached by the deadline count as not
        // answering, and without any worker none does.
        if (!worker) break;
        waitable.push_back(worker.get());
        workers.push_back(std::move(worker));
    }
    // Each worker returns by the deadline, since every send has a time-out that ends there;
    // the round lives on this stack, so it is waited for whatever happens.
    if (!waitable.empty()) {
        ::WaitForMultipleObjects(static_cast<DWORD>(waitable.size()), waitable.data(), TRUE,
                                 INFINITE);
    }
    for (size_t k = 0; k < positions.size(); ++k) answered[positions[k]] = round.answered[k] != 0;
}

}  // namespace orv::win32
