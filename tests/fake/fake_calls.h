// The calls of the platform seam, as the fake desktop counts them: a typed key, so that a
// misspelt call does not compile where a misspelt name would only count nothing.
#pragma once

#include <cstddef>

namespace orv {

// One enumerator per method of Platform, named after it, in the order of the seam's
// interfaces. kCount stays last.
enum class PlatformCall {
    // The main dialog and its controls
    kDialogWindow,
    kDialogItem,
    kWindowTextOf,
    kTextLengthOf,
    kSetTextOf,
    kAppendEditText,
    kButtonCheckState,
    kSetButtonCheckState,
    kShowMessageBox,
    kEndDialog,
    kDialogClientRect,
    kHandlePendingMessages,
    // Resources, system menu, icons; the about box and the slot popup
    kResourceString,
    kHasSystemMenu,
    kAppendSystemMenuSeparator,
    kAppendSystemMenuItem,
    kLoadAppIcon,
    kSetDialogIcons,
    kStandardIconSize,
    kPaintMinimizedIcon,
    kRunAboutBox,
    kRunSlotPopup,
    kEndSlotPopup,
    // Monitors
    kMonitorFromPointOrPrimary,
    kEnumerateMonitors,
    kPrimaryWorkArea,
    kMonitorWorkArea,
    kPlacementToScreenOffset,
    // Top-level windows
    kDesktopWindow,
    kListTopLevelWindows,
    kIsWindowVisible,
    kIsInMoveSizeLoop,
    kReadWindowTitle,
    kReadClassName,
    kWindowRect,
    kIsMinimized,
    kReadPlacement,
    kApplyPlacement,
    kQueuePlacement,
    kMoveWindowRect,
    kIsWindowArranged,
    kIsWindowCloaked,
    kVisibleFrameRect,
    kIsWindowResponding,
    kAskWindowsToAnswer,
    kInvalidateArea,
    // Timers, waits, session
    kStartTimer,
    kStopTimer,
    kWait,
    kTickCountMs,
    kRegisterSessionNotification,
    kLockSession,
    kBroadcastMonitorPowerOff,
    // Program, processes, shell windows
    kQueryOsVersion,
    kProgramPath,
    kProcessCommandLine,
    kSnapshotProcesses,
    kReadFirstModulePath,
    kWindowProcess,
    kProcessRunsElevated,
    kSelfRunsElevated,
    kInitializeCom,
    kListShellWindows,
    kShortPathName,
    // Registry
    kOpenRegistryKey,
    kOpenRegistryKeyAsIs,
    kCreateRegistryKey,
    kCloseRegistryKey,
    kQueryRegistryKeyInfo,
    kReadRegistryValue,
    kWriteRegistryValue,
    kEnumRegistrySubkey,
    kDeleteRegistryKey,
    kQueryRegistryKeyName,
    kRenameRegistryKey,
    // Pointer, parent chain, system menus
    kIsButtonDownAsync,
    kCursorPosition,
    kWindowAtPoint,
    kParentOf,
    kSystemMenuOf,
    kQueryMenuItemByPosition,
    // Drawing over the desktop
    kDrawOverDesktop,
    kCount
};

constexpr std::size_t kPlatformCallCount = static_cast<std::size_t>(PlatformCall::kCount);

// The method's name, for printing ("ReadPlacement" for kReadPlacement).
const char* PlatformCallName(PlatformCall call);

}  // namespace orv
