// The application name: the base name of the program file, without directory and extension.
// It names the registry profile and captions every message box. Portable: no window system.
#pragma once

#include "platform/types.h"

namespace orv {

// The name of a program file whose base name is empty (".exe").
inline const WString kNormalApplicationName = u"Orvandel";

// "C:\\Tools\\Orvandel.exe" -> "Orvandel"; "C:\\Tools\\.exe" -> kNormalApplicationName. Directories
// end at '\\', '/' or a drive's ':'; the extension starts at the last '.' of the file name. A name
// without an extension stays whole.
WString ApplicationNameFromPath(const WString& programPath);

}  // namespace orv
