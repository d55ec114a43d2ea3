// Resource and control ids of the resource script, and of the Win32 layer that loads its
// templates. The portable code uses the same numbers from common/control_ids.h; both lists
// change together (tests/unit/resource_ids_check.cpp fails the build when they differ).
#pragma once

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_ORVANDEL_DIALOG 102
#define IDR_MAINFRAME 128
#define IDD_SLOT_POPUP 129

#define IDC_CAPTURE 1000
#define IDC_RESTORE 1001
#define IDC_MONITOR_OFF 1002
#define IDC_LOG 1003
#define IDC_LOCK_ON_OFF 1004
#define IDC_NO_CAPTURE_ON_OFF 1005
#define IDC_NO_AUTO_RESTORE 1007
#define IDC_PANEL 1008
#define IDC_UNLOCK_WAIT_LONG 1009
#define IDC_DELETE_REGISTRY 1010
#define IDC_STORE_ARRANGEMENT 1011
#define IDC_APPLY_ARRANGEMENT 1012
#define IDC_SLOT1 1013
#define IDC_SLOT2 1014
#define IDC_SLOT3 1015
#define IDC_SLOT4 1016
#define IDC_SLOT_COMMENT 1017
#define IDC_COMMENT_CAPTION 1018
#define IDC_INCLUDE_SELF 1019
#define IDC_SLOT5 1020
#define IDC_SLOT6 1021
#define IDC_SLOT7 1022
#define IDC_SLOT8 1023
#define IDC_SLOT_NUMBER 1024
#define IDC_MINIMIZE_OTHERS 1025
#define IDC_DEBUG_LOG 1037
#define IDC_GRID_MODE 1038
#define IDC_DRAW_GRID_LINES 1039
#define IDC_GRID_BY_APPLI 1040

// The slot popup; 1033 is not used.
#define IDC_POPUP_SLOT1 1027
#define IDC_POPUP_SLOT2 1028
#define IDC_POPUP_SLOT3 1029
#define IDC_POPUP_SLOT4 1030
#define IDC_POPUP_SLOT5 1031
#define IDC_POPUP_SLOT6 1032
#define IDC_POPUP_SLOT7 1034
#define IDC_POPUP_SLOT8 1035
#define IDC_POPUP_CANCEL 1036
