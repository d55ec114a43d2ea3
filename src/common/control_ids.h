// Resource and control ids of the dialogs; the .rc file uses the same numbers.
#pragma once

namespace orv {

enum ResourceId : unsigned {
    kIddAboutBox = 100,
    kIdsAboutMenuItem = 101,
    kIddMain = 102,
    kIdrMainIcon = 128,
    kIddSlotPopup = 129,
};

// System-menu command of the about item.
constexpr unsigned kIdmAboutBox = 0x0010;

enum ControlId : int {
    kIdCaptureButton = 1000,
    kIdRestoreButton = 1001,
    kIdMonitorOffButton = 1002,
    kIdLogEdit = 1003,
    kIdLockOnMonitorOff = 1004,
    kIdNoCaptureOnMonitorOff = 1005,
    kIdNoAutoRestore = 1007,
    kIdPanelButton = 1008,
    kIdUnlockWaitLong = 1009,
    kIdDeleteRegistryButton = 1010,
    kIdStoreArrangementButton = 1011,
    kIdApplyArrangementButton = 1012,
    kIdSlot1Button = 1013,
    kIdSlot2Button = 1014,
    kIdSlot3Button = 1015,
    kIdSlot4Button = 1016,
    kIdSlotCommentEdit = 1017,
    kIdCommentAsButtonCaption = 1018,
    kIdIncludeOwnWindow = 1019,
    kIdSlot5Button = 1020,
    kIdSlot6Button = 1021,
    kIdSlot7Button = 1022,
    kIdSlot8Button = 1023,
    kIdSlotNumberEdit = 1024,
    kIdMinimizeOthers = 1025,
    kIdEnableDebugLog = 1037,
    kIdGridMode = 1038,
    kIdDrawGridLines = 1039,
    kIdGridByAppli = 1040,
};

// The buttons of the slot popup (template 129). 1033 is not used: slots 7 and 8 are 1034, 1035.
enum PopupControlId : int {
    kIdPopupSlot1 = 1027,
    kIdPopupSlot2 = 1028,
    kIdPopupSlot3 = 1029,
    kIdPopupSlot4 = 1030,
    kIdPopupSlot5 = 1031,
    kIdPopupSlot6 = 1032,
    kIdPopupSlot7 = 1034,
    kIdPopupSlot8 = 1035,
    kIdPopupCancel = 1036,
};

// Dialog results and session-change codes, with the window system's values.
enum : int { kIdOk = 1, kIdCancel = 2 };
enum : unsigned { kWtsSessionLock = 7, kWtsSessionUnlock = 8 };

}  // namespace orv
