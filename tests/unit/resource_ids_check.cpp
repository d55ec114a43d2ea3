// The resource script names its ids with macros of its own; the program uses the enums of
// control_ids.h. A difference between the two lists fails the build here.
#include "../../resources/resource_ids.h"
#include "common/control_ids.h"

namespace orv {

// Nothing here runs: the two headers are included together and compared while compiling, so a
// dialog cannot be built with an id that the program knows by another number. An id is covered
// only if it is listed here, so one added to both headers needs a pair of its own.
static_assert(IDD_ABOUTBOX == kIddAboutBox && IDS_ABOUTBOX == kIdsAboutMenuItem &&
                  IDD_ORVANDEL_DIALOG == kIddMain && IDR_MAINFRAME == kIdrMainIcon &&
                  IDD_SLOT_POPUP == kIddSlotPopup,
              "resource ids");
// One false pair fails the whole group, and the message names just the group, so the differing
// pair has to be found by comparing the values.
static_assert(IDC_CAPTURE == kIdCaptureButton && IDC_RESTORE == kIdRestoreButton &&
                  IDC_MONITOR_OFF == kIdMonitorOffButton && IDC_LOG == kIdLogEdit &&
                  IDC_LOCK_ON_OFF == kIdLockOnMonitorOff &&
                  IDC_NO_CAPTURE_ON_OFF == kIdNoCaptureOnMonitorOff &&
                  IDC_NO_AUTO_RESTORE == kIdNoAutoRestore && IDC_PANEL == kIdPanelButton &&
                  IDC_UNLOCK_WAIT_LONG == kIdUnlockWaitLong &&
                  IDC_DELETE_REGISTRY == kIdDeleteRegistryButton &&
                  IDC_STORE_ARRANGEMENT == kIdStoreArrangementButton &&
                  IDC_APPLY_ARRANGEMENT == kIdApplyArrangementButton,
              "button and edit ids");
// The slots are compared one by one. Swapping the numbers of slots 3 and 4 in one header would
// leave the same set of numbers, but it fails here.
static_assert(IDC_SLOT1 == kIdSlot1Button && IDC_SLOT2 == kIdSlot2Button &&
                  IDC_SLOT3 == kIdSlot3Button && IDC_SLOT4 == kIdSlot4Button &&
                  IDC_SLOT5 == kIdSlot5Button && IDC_SLOT6 == kIdSlot6Button &&
                  IDC_SLOT7 == kIdSlot7Button && IDC_SLOT8 == kIdSlot8Button &&
                  IDC_SLOT_COMMENT == kIdSlotCommentEdit && IDC_SLOT_NUMBER == kIdSlotNumberEdit,
              "slot ids");
static_assert(IDC_COMMENT_CAPTION == kIdCommentAsButtonCaption &&
                  IDC_INCLUDE_SELF == kIdIncludeOwnWindow &&
                  IDC_MINIMIZE_OTHERS == kIdMinimizeOthers && IDC_DEBUG_LOG == kIdEnableDebugLog &&
                  IDC_GRID_MODE == kIdGridMode && IDC_DRAW_GRID_LINES == kIdDrawGridLines &&
                  IDC_GRID_BY_APPLI == kIdGridByAppli,
              "check box ids");
// The popup names its slots separately from the main dialog's slot buttons, so the pairs above do
// not cover them.
static_assert(IDC_POPUP_SLOT1 == kIdPopupSlot1 && IDC_POPUP_SLOT2 == kIdPopupSlot2 &&
                  IDC_POPUP_SLOT3 == kIdPopupSlot3 && IDC_POPUP_SLOT4 == kIdPopupSlot4 &&
                  IDC_POPUP_SLOT5 == kIdPopupSlot5 && IDC_POPUP_SLOT6 == kIdPopupSlot6 &&
                  IDC_POPUP_SLOT7 == kIdPopupSlot7 && IDC_POPUP_SLOT8 == kIdPopupSlot8 &&
                  IDC_POPUP_CANCEL == kIdPopupCancel,
              "slot popup ids");

}  // namespace orv
