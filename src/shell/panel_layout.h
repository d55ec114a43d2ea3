// The folding panel: the tall dialog is folded by resizing the window, never by hiding controls.
// Three layouts: compact (0), settings (1) and full with the log (2).
#pragma once

#include <cstdint>

#include "platform/dialog_services.h"
#include "platform/window_services.h"

namespace orv {

class CPanelLayout {
  public:
    CPanelLayout(DialogServices& dialog, WindowServices& windows)
        : m_dialog(dialog), m_windows(windows) {}

    // Sizes the dialog to the current layout and sets the panel button's caption.
    void UpdatePanelLayout(bool logEnabled);
    // Button 1008: the next layout; the full one only while the log is enabled.
    void OnPanelButton(bool logEnabled);
    // Check box 1037 changed: the layout that shows (or hides) the log.
    void OnDebugLogCheck(bool logEnabled);

    std::int32_t PanelMode() const { return m_nPanelMode; }

  private:
    DialogServices& m_dialog;
    WindowServices& m_windows;
    std::int32_t m_nPanelMode = 0;
};

}  // namespace orv
