// The shell's list of open shell windows (file-manager views and browsers) through COM, with
// the focused item of a file-manager view and the page address of a browser. Every interface,
// identifier list and string is owned by a guard, so each early return releases what was taken.
#include <exdisp.h>
#include <ole2.h>
#include <servprov.h>
#include <shlguid.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <windows.h>

#include <climits>
#include <cstring>
#include <vector>

#include "platform/win32/convert.h"
#include "platform/win32/raii.h"
#include "platform/win32/win32_platform.h"

namespace orv::win32 {

namespace {

WString FromBstr(BSTR text) {
    if (text == nullptr) return WString();
    return FromWide(text, ::SysStringLen(text));
}

// A narrow text of the shell in the system's code page, as the shell writes it.
bool FromAnsi(const char* text, std::size_t length, WString& out) {
    out.clear();
    if (length == 0) return true;
    if (length > static_cast<std::size_t>(INT_MAX)) return false;
    const int count = static_cast<int>(length);
    const int wide = ::MultiByteToWideChar(CP_ACP, 0, text, count, nullptr, 0);
    if (wide <= 0) return false;
    std::vector<wchar_t> buffer(static_cast<std::size_t>(wide));
    if (::MultiByteToWideChar(CP_ACP, 0, text, count, buffer.data(), wide) != wide) return false;
    out = FromWide(buffer.data(), buffer.size());
    return true;
}

// The text of a display name in whichever of its three forms the folder chose. A wide string
// is the folder's allocation and is freed here; the narrow forms lie in the name itself or in
// the item's own bytes, and are read only within them.
bool TakeDisplayName(STRRET& name, PCUITEMID_CHILD item, WString& out) {
    switch (name.uType) {
        case STRRET_WSTR: {
            UniqueCoTaskMem owner(name.pOleStr);
            name.pOleStr = nullptr;
            const auto* text = static_cast<const wchar_t*>(owner.get());
            if (text == nullptr) return false;
            out = FromWide(text, ::wcslen(text));
            return true;
        }
        case STRRET_CSTR:
            return FromAnsi(name.cStr, ::strnlen(name.cStr, sizeof(name.cStr)), out);
        case STRRET_OFFSET: {
            const std::size_t size = item->mkid.cb;
            if (name.uOffset >= size) return false;
            const char* text = reinterpret_cast<const char*>(item) + name.uOffset;
            return FromAnsi(text, ::strnlen(text, size - name.uOffset), out);
        }
        default:
            return false;
    }
}

// The parsing name of the focused item of the view that the browser shows, following the
// chain top-level browser -> active view -> folder view -> folder -> focused item. False when
// any step fails.
bool ReadFocusedItemPath(const ComPtr<IWebBrowserApp>& app, WString& path) {
    ComPtr<IServiceProvider> services;
    if (FAILED(app.As(IID_IServiceProvider, services)) || !services) return false;

    ComPtr<IShellBrowser> browser;
    if (FAILED(
            services->QueryService(SID_STopLevelBrowser, IID_IShellBrowser, browser.put_void())) ||
        !browser) {
        return false;
    }

    ComPtr<IShellView> view;
    if (FAILED(browser->QueryActiveShellView(view.put())) || !view) return false;

    ComPtr<IFolderView> folderView;
    if (FAILED(view.As(IID_IFolderView, folderView)) || !folderView) return false;

    ComPtr<IPersistFolder2> persistFolder;
    if (FAILED(folderView->GetFolder(IID_IPersistFolder2, persistFolder.put_void())) ||
        !persistFolder) {
        return false;
    }
    UniquePidl folderPidl;
    if (FAILED(persistFolder->GetCurFolder(folderPidl.put())) || !folderPidl) return false;

    int focused = -1;
    if (FAILED(folderView->GetFocusedItem(&focused))) return false;
    UniqueChildPidl itemPidl;
    if (FAILED(folderView->Item(focused, itemPidl.put())) || !itemPidl) return false;

    ComPtr<IShellFolder> folder;
    if (FAILED(folderView->GetFolder(IID_IShellFolder, folder.put_void())) || !folder) {
        return false;
    }
    STRRET name{};
    if (FAILED(folder->GetDisplayNameOf(itemPidl.get(), SHGDN_FORPARSING, &name))) return false;
    return TakeDisplayName(name, itemPidl.get(), path);
}

void ReadWebBrowserApp(const ComPtr<IDispatch>& item, ShellWindow& window) {
    ComPtr<IWebBrowserApp> app;
    if (FAILED(item.As(IID_IWebBrowserApp, app)) || !app) return;
    window.isWebBrowserApp = true;
    SHANDLE_PTR handle = 0;
    if (SUCCEEDED(app->get_HWND(&handle))) window.hWnd = static_cast<WndHandle>(handle);
    window.hasFocusedItem = ReadFocusedItemPath(app, window.focusedItemPath);
}

void ReadWebBrowser2(const ComPtr<IDispatch>& item, ShellWindow& window) {
    ComPtr<IWebBrowser2> browser;
    if (FAILED(item.As(IID_IWebBrowser2, browser)) || !browser) return;
    window.isWebBrowser2 = true;
    SHANDLE_PTR handle = 0;
    if (SUCCEEDED(browser->get_HWND(&handle))) window.hWnd = static_cast<WndHandle>(handle);
    UniqueBstr location;
    if (SUCCEEDED(browser->get_LocationURL(location.put()))) {
        window.locationURL = FromBstr(location.get());
    }
}

}  // namespace

// The program's thread joins the multithreaded apartment and stays there; the result is not
// examined (a thread already in another apartment keeps it).
void Win32Platform::InitializeCom() {
    ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
}

bool Win32Platform::ListShellWindows(std::vector<ShellWindow>& out) {
    out.clear();
    ComPtr<IShellWindows> windows;
    if (FAILED(::CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_ALL, IID_IShellWindows,
                                  windows.put_void())) ||
        !windows) {
        return false;
    }

    // The items are asked by index until the list answers anything but S_OK: past its end it
    // answers S_FALSE with no item.
    for (LONG index = 0;; ++index) {
        VARIANT which;
        ::VariantInit(&which);
        which.vt = VT_I4;
        which.lVal = index;
        ComPtr<IDispatch> item;
        if (windows->Item(which, item.put()) != S_OK || !item) break;

        ShellWindow window;
        ReadWebBrowserApp(item, window);
        ReadWebBrowser2(item, window);
        out.push_back(std::move(window));
    }
    return true;
}

}  // namespace orv::win32
