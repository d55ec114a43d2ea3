#include "shell/app_name.h"

namespace orv {

WString ApplicationNameFromPath(const WString& programPath) {
    const std::size_t separator = programPath.find_last_of(u"\\/:");
    const std::size_t start = separator == WString::npos ? 0 : separator + 1;
    WString fileName = programPath.substr(start);
    const std::size_t dot = fileName.find_last_of(u'.');
    if (dot != WString::npos) fileName.erase(dot);
    // An empty name would make the company key the profile and leave the boxes without a
    // caption: such a program file goes by the normal name.
    if (fileName.empty()) return kNormalApplicationName;
    return fileName;
}

}  // namespace orv
