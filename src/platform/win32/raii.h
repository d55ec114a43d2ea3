// Owners of the window system's resources. One generic owner per kind of handle, with the
// invalid value and the close function in its traits; copy is deleted, move hands the handle
// over, so no resource is freed twice or leaked on an early return.
#pragma once

#include <ole2.h>
#include <shtypes.h>
#include <windows.h>

#include <utility>

namespace orv::win32 {

template <typename Traits>
class UniqueResource {
  public:
    using Type = typename Traits::Type;

    UniqueResource() = default;
    explicit UniqueResource(Type value) : m_value(value) {}
    ~UniqueResource() { reset(); }
    UniqueResource(const UniqueResource&) = delete;
    UniqueResource& operator=(const UniqueResource&) = delete;
    UniqueResource(UniqueResource&& other) noexcept : m_value(other.release()) {}
    UniqueResource& operator=(UniqueResource&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }

    Type get() const { return m_value; }
    bool valid() const { return m_value != Traits::Invalid(); }
    explicit operator bool() const { return valid(); }
    Type release() { return std::exchange(m_value, Traits::Invalid()); }
    void reset(Type value = Traits::Invalid()) {
        Type old = std::exchange(m_value, value);
        if (old != Traits::Invalid()) Traits::Close(old);
    }
    // Frees what it holds and lends its slot to a function that writes a new value.
    Type* put() {
        reset();
        return &m_value;
    }

  private:
    Type m_value = Traits::Invalid();
};

// Toolhelp snapshots (and files) fail with INVALID_HANDLE_VALUE, not NULL.
struct SnapshotHandleTraits {
    using Type = HANDLE;
    static Type Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(Type h) { ::CloseHandle(h); }
};
using UniqueSnapshot = UniqueResource<SnapshotHandleTraits>;

// A DLL loaded at run time (LoadLibraryExW), freed with the owner.
struct ModuleTraits {
    using Type = HMODULE;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::FreeLibrary(h); }
};
using UniqueModule = UniqueResource<ModuleTraits>;

// Kernel objects that fail with NULL: threads, events.
struct KernelHandleTraits {
    using Type = HANDLE;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::CloseHandle(h); }
};
using UniqueHandle = UniqueResource<KernelHandleTraits>;

// Icons loaded at a size of their own (LoadImageW without LR_SHARED) belong to the program.
struct IconTraits {
    using Type = HICON;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::DestroyIcon(h); }
};
using UniqueIcon = UniqueResource<IconTraits>;

// Memory the shell hands out with the COM allocator (identifier lists, STRRET strings), owned
// as the pointer type it comes in.
template <typename Pointer>
struct CoTaskMemTraits {
    using Type = Pointer;
    static Type Invalid() { return nullptr; }
    static void Close(Type p) { ::CoTaskMemFree(p); }
};
using UniqueCoTaskMem = UniqueResource<CoTaskMemTraits<void*>>;
using UniquePidl = UniqueResource<CoTaskMemTraits<PIDLIST_ABSOLUTE>>;
using UniqueChildPidl = UniqueResource<CoTaskMemTraits<PITEMID_CHILD>>;

struct BstrTraits {
    using Type = BSTR;
    static Type Invalid() { return nullptr; }
    static void Close(Type s) { ::SysFreeString(s); }
};
using UniqueBstr = UniqueResource<BstrTraits>;

// Memory device contexts (CreateCompatibleDC) are deleted, not released.
struct MemoryDcTraits {
    using Type = HDC;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::DeleteDC(h); }
};
using UniqueMemoryDc = UniqueResource<MemoryDcTraits>;

// Bitmaps, pens and the other drawing objects the program makes.
struct GdiObjectTraits {
    using Type = HGDIOBJ;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::DeleteObject(h); }
};
using UniqueGdiObject = UniqueResource<GdiObjectTraits>;

// Windows the program makes for itself (hidden helpers, not dialogs). DestroyWindow works only on
// the thread that made the window, so the owner ends there too.
struct WindowTraits {
    using Type = HWND;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::DestroyWindow(h); }
};
using UniqueWindow = UniqueResource<WindowTraits>;

// A window class the program registered (RegisterClassExW). Unregistering needs the instance it
// was registered with, so the owner keeps both. Declare it before the owners of the windows of
// that class: a class with windows left cannot be unregistered.
class UniqueWindowClass {
  public:
    UniqueWindowClass() = default;
    UniqueWindowClass(ATOM atom, HINSTANCE instance) : m_atom(atom), m_instance(instance) {}
    ~UniqueWindowClass() { reset(); }
    UniqueWindowClass(const UniqueWindowClass&) = delete;
    UniqueWindowClass& operator=(const UniqueWindowClass&) = delete;
    UniqueWindowClass(UniqueWindowClass&& other) noexcept
        : m_atom(std::exchange(other.m_atom, ATOM{0})), m_instance(other.m_instance) {}
    UniqueWindowClass& operator=(UniqueWindowClass&& other) noexcept {
        if (this != &other) {
            reset();
            m_atom = std::exchange(other.m_atom, ATOM{0});
            m_instance = other.m_instance;
        }
        return *this;
    }

    ATOM get() const { return m_atom; }
    // The class as CreateWindowExW takes it.
    LPCWSTR name() const { return MAKEINTATOM(m_atom); }
    bool valid() const { return m_atom != 0; }
    explicit operator bool() const { return valid(); }
    void reset() {
        if (m_atom == 0) return;
        ::UnregisterClassW(MAKEINTATOM(std::exchange(m_atom, ATOM{0})), m_instance);
    }

  private:
    ATOM m_atom = 0;
    HINSTANCE m_instance = nullptr;
};

// The whole-window device context of a window (GetWindowDC), released to the window it came
// from. Not movable: it lives in the scope of one drawing.
class WindowDc {
  public:
    explicit WindowDc(HWND window) : m_window(window), m_dc(::GetWindowDC(window)) {}
    ~WindowDc() {
        if (m_dc != nullptr) ::ReleaseDC(m_window, m_dc);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    WindowDc(WindowDc&&) = delete;
    WindowDc& operator=(WindowDc&&) = delete;

    HDC get() const { return m_dc; }
    explicit operator bool() const { return m_dc != nullptr; }

  private:
    HWND m_window;
    HDC m_dc;
};

// An object selected into a device context; the object that was selected before goes back when
// the guard ends, so the object can then be deleted. Declare it after the object it selects.
class SelectionGuard {
  public:
    SelectionGuard(HDC dc, HGDIOBJ object)
        : m_dc(dc), m_previous(object != nullptr ? ::SelectObject(dc, object) : nullptr) {}
    ~SelectionGuard() {
        if (m_previous != nullptr && m_previous != HGDI_ERROR) ::SelectObject(m_dc, m_previous);
    }
    SelectionGuard(const SelectionGuard&) = delete;
    SelectionGuard& operator=(const SelectionGuard&) = delete;
    SelectionGuard(SelectionGuard&&) = delete;
    SelectionGuard& operator=(SelectionGuard&&) = delete;

  private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// One paint cycle: BeginPaint in the constructor, EndPaint in the destructor. Not movable, it
// lives in the scope of one WM_PAINT.
class PaintCycle {
  public:
    explicit PaintCycle(HWND window) : m_window(window), m_dc(::BeginPaint(window, &m_paint)) {}
    ~PaintCycle() {
        if (m_dc != nullptr) ::EndPaint(m_window, &m_paint);
    }
    PaintCycle(const PaintCycle&) = delete;
    PaintCycle& operator=(const PaintCycle&) = delete;
    PaintCycle(PaintCycle&&) = delete;
    PaintCycle& operator=(PaintCycle&&) = delete;

    HDC dc() const { return m_dc; }

  private:
    HWND m_window;
    PAINTSTRUCT m_paint{};
    HDC m_dc;
};

// A counted COM interface pointer: Release once, on every path.
template <typename T>
class ComPtr {
  public:
    ComPtr() = default;
    ~ComPtr() { reset(); }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ComPtr(ComPtr&& other) noexcept : m_ptr(std::exchange(other.m_ptr, nullptr)) {}
    ComPtr& operator=(ComPtr&& other) noexcept {
        if (this != &other) {
            reset();
            m_ptr = std::exchange(other.m_ptr, nullptr);
        }
        return *this;
    }

    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    void reset() {
        if (m_ptr != nullptr) std::exchange(m_ptr, nullptr)->Release();
    }
    T** put() {
        reset();
        return &m_ptr;
    }
    void** put_void() { return reinterpret_cast<void**>(put()); }

    // QueryInterface into another owner; the IID is given, as every compiler spells it alike.
    template <typename U>
    HRESULT As(REFIID iid, ComPtr<U>& out) const {
        if (m_ptr == nullptr) return E_POINTER;
        return m_ptr->QueryInterface(iid, out.put_void());
    }

  private:
    T* m_ptr = nullptr;
};

}  // namespace orv::win32
