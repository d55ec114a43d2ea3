// The main dialog and its controls, the program's resources, the system menu, icons and the
// message box. Every call is made on the dialog's thread.
#pragma once

#include <vector>

#include "platform/types.h"

namespace orv {

// A text for the control with that id.
struct ControlText {
    int id = 0;
    WString text;
};

class DialogServices {
  public:
    virtual ~DialogServices() = default;

    // ---- The main dialog and its controls -------------------------------------------------
    // The dialog window; 0 before the dialog exists.
    virtual WndHandle DialogWindow() = 0;
    // The control of the main dialog with that id; 0 when there is none. Valid while the
    // dialog exists.
    virtual WndHandle DialogItem(int id) = 0;
    // The whole text of a window or control (no length limit).
    virtual WString WindowTextOf(WndHandle h) = 0;
    // The length of that text, without reading it.
    virtual std::size_t TextLengthOf(WndHandle h) = 0;
    // Replaces the whole text of a window or control.
    virtual void SetTextOf(WndHandle h, const WString& text) = 0;
    // Adds text at the end of an edit control without rewriting what it already holds.
    virtual void AppendEditText(WndHandle edit, const WString& text) = 0;
    // Check state of a check box of the dialog: 0 clear, 1 ticked.
    virtual unsigned ButtonCheckState(int id) = 0;
    virtual void SetButtonCheckState(int id, unsigned state) = 0;
    // Modal message box owned by the dialog with a single OK button; returns when dismissed.
    virtual void ShowMessageBox(const WString& text, const WString& caption) = 0;
    // Ends the modal dialog with that result.
    virtual void EndDialog(int result) = 0;
    // The dialog's client rectangle (client coordinates).
    virtual Rect DialogClientRect() = 0;
    // Handles the messages waiting for the dialog's thread, posted and sent, in a nested loop as
    // a message box runs one, and returns when none is left (or after a bounded number): long
    // work calls it between its steps so that the dialog keeps answering.
    virtual void HandlePendingMessages() = 0;

    // ---- Resources, system menu, icons, painting ------------------------------------------
    // String resource of the program; empty when missing.
    virtual WString ResourceString(unsigned id) = 0;
    // False when the dialog has no system menu.
    virtual bool HasSystemMenu() = 0;
    virtual void AppendSystemMenuSeparator() = 0;
    virtual void AppendSystemMenuItem(unsigned commandId, const WString& text) = 0;
    // Icon resource of the program (both sizes are loaded from it); 0 when missing.
    virtual std::uintptr_t LoadAppIcon(unsigned id) = 0;
    // WM_SETICON for the big and the small icon.
    virtual void SetDialogIcons(std::uintptr_t icon) = 0;
    // Size of a standard icon (SM_CXICON, SM_CYICON).
    virtual Size StandardIconSize() = 0;
    // Paints the minimised dialog: erases the icon background and draws the icon at the given
    // client point, inside one paint cycle.
    virtual void PaintMinimizedIcon(std::uintptr_t icon, Point at) = 0;
    // Runs the about box (template 100) modally, owned by the dialog.
    virtual void RunAboutBox() = 0;

    // ---- The slot popup -------------------------------------------------------------------
    // Runs the slot popup (template 129) modally as a dialog of the program's own dialog layer,
    // owned by the main dialog and centred over it (kept on its monitor's work area); the main
    // dialog is disabled meanwhile. Each control named in captions shows its text before the
    // popup appears; a missing control is skipped. The first command of the popup ends it -- a
    // button's click, IDOK for Enter, IDCANCEL for Esc or the close command -- and its id is
    // returned; 0 when the popup could not be shown.
    virtual int RunSlotPopup(const std::vector<ControlText>& captions) = 0;
    // Ends a running slot popup as Esc does; nothing when none runs.
    virtual void EndSlotPopup() = 0;
};

}  // namespace orv
