// The main dialog of the fake desktop: its window, its controls by id, message boxes, the
// system menu, icons and painting.
#include "fake/fake_desktop.h"
#include "fake/fake_dialog_template.h"

namespace orv {

namespace {

// The controls of template 102 with their captions and positions; a unit test compares them
// with the resource script.
const FakeTemplateControl kTemplate[] = {
    {1000, u"ウインド位置取得", 2, 1, 107, 15},
    {1001, u"ウインド位置再配置", 2, 20, 107, 15},
    {1002, u"モニターオフ", 2, 38, 107, 16},
    {1003, u"", 2, 253, 251, 167},
    {1004, u"モニターオフ時にコンピュータロック", 15, 95, 156, 13},
    {1005, u"モニターオフ時のウインド位置自動取得禁止", 15, 106, 188, 13},
    {1007, u"ロック解除時のウインド位置自動再配置禁止", 15, 120, 179, 12},
    {1008, u"↓", 2, 59, 14, 15},
    {1009, u"ロック解除時に再配置まで長く待つ", 15, 133, 168, 13},
    {1010, u"使用レジストリ削除", 2, 233, 77, 17},
    {1011, u"整列ウインド取得", 166, 59, 84, 14},
    {1012, u"ウインド整列実行", 20, 59, 89, 15},
    {1013, u"１", 136, 12, 14, 14},
    {1014, u"２", 150, 12, 14, 14},
    {1015, u"３", 165, 12, 14, 14},
    {1016, u"４", 179, 12, 14, 14},
    {1017, u"", 151, 28, 98, 13},
    {1018, u"整列実行ボタンの名称をコメントに変更", 15, 147, 168, 12},
    {1019, u"Orvandelを整列対象に含める", 15, 159, 152, 14},
    {1020, u"５", 193, 12, 14, 14},
    {1021, u"６", 208, 12, 14, 14},
    {1022, u"７", 222, 12, 14, 14},
    {1023, u"８", 236, 12, 14, 14},
    {1024, u"", 136, 28, 12, 13},
    {1025, u"未取得アプリの最小化", 138, 44, 111, 12},
    {1037, u"実行時のログやレジストリ削除ボタンを表示", 15, 174, 178, 12},
    {1038, u"グリッドへのウインド位置合わせ込みモード", 15, 187, 192, 15},
    {1039, u"格子線描画有", 33, 201, 62, 15},
    {1040, u"アプリ位置を格子線に含める", 116, 201, 118, 15},
};

// Dialog units to pixels for the template's 10 pt font: 7 by 14 pixel base units.
int PixelsX(int dlu) {
    return dlu * 7 / 4;
}
int PixelsY(int dlu) {
    return dlu * 14 / 8;
}

constexpr int kFakeIdCancel = 2;
constexpr int kDialogLeft = 100;
constexpr int kDialogTop = 100;
constexpr int kFrame = 3;
constexpr int kCaptionHeight = 26;

}  // namespace

std::vector<FakeTemplateControl> FakeMainDialogTemplate() {
    return std::vector<FakeTemplateControl>(std::begin(kTemplate), std::end(kTemplate));
}

WndHandle FakeDesktop::openDialog(const WString& caption) {
    if (m_dialog != 0) removeWindow(m_dialog);
    const int clientW = PixelsX(257);
    const int clientH = PixelsY(427);
    const Rect frame{kDialogLeft, kDialogTop, kDialogLeft + clientW + 2 * kFrame,
                     kDialogTop + clientH + kCaptionHeight + 2 * kFrame};
    FakeWindowOptions options;
    options.processId = ownProcessId;
    m_dialog = addWindow(caption, u"#32770", frame, options);
    // The manifest declares PerMonitorV2, and such a dialog follows WM_DPICHANGED by itself.
    FakeDpiBehaviour ownDpi;
    ownDpi.awareness = FakeDpiAwareness::PerMonitorV2;
    setDpiBehaviour(m_dialog, ownDpi);
    if (processes.count(ownProcessId) == 0) {
        processes[ownProcessId] = FakeProcess{ownProcessId, u"Orvandel.exe", programPath, true};
    }
    clientRect = Rect{0, 0, clientW, clientH};
    const Point clientOrigin{kDialogLeft + kFrame, kDialogTop + kFrame + kCaptionHeight};
    m_controls.clear();
    for (const FakeTemplateControl& t : kTemplate) {
        FakeControl c;
        c.id = t.id;
        c.handle = 0x70000 + static_cast<WndHandle>(t.id) * 2;
        c.text = t.caption;
        c.screenRect =
            Rect{clientOrigin.x + PixelsX(t.x), clientOrigin.y + PixelsY(t.y),
                 clientOrigin.x + PixelsX(t.x + t.w), clientOrigin.y + PixelsY(t.y + t.h)};
        m_controls.emplace(t.id, c);
    }
    return m_dialog;
}

FakeControl* FakeDesktop::control(int id) {
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : &it->second;
}

const FakeControl* FakeDesktop::control(int id) const {
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : &it->second;
}

FakeControl* FakeDesktop::controlByHandle(WndHandle h) {
    if (h == 0) return nullptr;
    for (auto& entry : m_controls) {
        if (entry.second.handle == h) return &entry.second;
    }
    return nullptr;
}

WString FakeDesktop::controlText(int id) const {
    const FakeControl* c = control(id);
    return c != nullptr ? c->text : WString();
}

unsigned FakeDesktop::checkState(int id) const {
    const FakeControl* c = control(id);
    return c != nullptr ? c->checkState : 0;
}

void FakeDesktop::setCheck(int id, unsigned state) {
    if (FakeControl* c = control(id)) c->checkState = state;
}

void FakeDesktop::setControlText(int id, const WString& text) {
    if (FakeControl* c = control(id)) c->text = text;
}

void FakeDesktop::setControlRect(int id, const Rect& screenRect) {
    if (FakeControl* c = control(id)) c->screenRect = screenRect;
}

WString FakeDesktop::logText() const {
    return controlText(1003);
}

WString FakeDesktop::dialogCaption() const {
    const FakeWindow* w = window(m_dialog);
    return w != nullptr ? w->title : WString();
}

// ---- Platform: the dialog and its controls ---------------------------------------------------

WndHandle FakeDesktop::DialogWindow() {
    tally(PlatformCall::kDialogWindow);
    return m_dialog;
}

WndHandle FakeDesktop::DialogItem(int id) {
    tally(PlatformCall::kDialogItem);
    const FakeControl* c = control(id);
    return c != nullptr ? c->handle : 0;
}

WString FakeDesktop::WindowTextOf(WndHandle h) {
    tally(PlatformCall::kWindowTextOf);
    if (const FakeControl* c = controlByHandle(h)) return c->text;
    const FakeWindow* w = window(h);
    return w != nullptr ? w->title : WString();
}

std::size_t FakeDesktop::TextLengthOf(WndHandle h) {
    tally(PlatformCall::kTextLengthOf);
    if (const FakeControl* c = controlByHandle(h)) return c->text.size();
    const FakeWindow* w = window(h);
    return w != nullptr ? w->title.size() : 0;
}

void FakeDesktop::SetTextOf(WndHandle h, const WString& text) {
    tally(PlatformCall::kSetTextOf);
    if (FakeControl* c = controlByHandle(h)) {
        c->text = text;
        ++c->setTextCount;
        return;
    }
    if (FakeWindow* w = findWindow(h)) w->title = text;
}

void FakeDesktop::AppendEditText(WndHandle edit, const WString& text) {
    tally(PlatformCall::kAppendEditText);
    if (FakeControl* c = controlByHandle(edit)) c->text += text;
}

unsigned FakeDesktop::ButtonCheckState(int id) {
    tally(PlatformCall::kButtonCheckState);
    return checkState(id);
}

void FakeDesktop::SetButtonCheckState(int id, unsigned state) {
    tally(PlatformCall::kSetButtonCheckState);
    setCheck(id, state);
}

void FakeDesktop::ShowMessageBox(const WString& text, const WString& caption) {
    tally(PlatformCall::kShowMessageBox);
    messageBoxes.push_back(FakeMessageBox{text, caption});
    if (onMessageBox) {
        // A copy: the handler may show further boxes while this one is open.
        const FakeMessageBox shown = messageBoxes.back();
        onMessageBox(shown);
    }
}

void FakeDesktop::EndDialog(int result) {
    tally(PlatformCall::kEndDialog);
    if (!endDialogResult) endDialogResult = result;
}

Rect FakeDesktop::DialogClientRect() {
    tally(PlatformCall::kDialogClientRect);
    return clientRect;
}

void FakeDesktop::HandlePendingMessages() {
    tally(PlatformCall::kHandlePendingMessages);
    if (onPendingMessages) onPendingMessages();
}

// ---- Platform: resources, system menu, icons, painting -----------------------------------------

WString FakeDesktop::ResourceString(unsigned id) {
    tally(PlatformCall::kResourceString);
    const auto it = resourceStrings.find(id);
    return it == resourceStrings.end() ? WString() : it->second;
}

bool FakeDesktop::HasSystemMenu() {
    tally(PlatformCall::kHasSystemMenu);
    return hasSystemMenu;
}

void FakeDesktop::AppendSystemMenuSeparator() {
    tally(PlatformCall::kAppendSystemMenuSeparator);
    systemMenu.push_back(FakeMenuItem{true, 0, WString()});
}

void FakeDesktop::AppendSystemMenuItem(unsigned commandId, const WString& text) {
    tally(PlatformCall::kAppendSystemMenuItem);
    systemMenu.push_back(FakeMenuItem{false, commandId, text});
}

std::uintptr_t FakeDesktop::LoadAppIcon(unsigned id) {
    tally(PlatformCall::kLoadAppIcon);
    iconsLoaded.push_back(id);
    return id == 128 ? appIcon : 0;
}

void FakeDesktop::SetDialogIcons(std::uintptr_t icon) {
    tally(PlatformCall::kSetDialogIcons);
    dialogIconsSet.push_back(icon);
}

Size FakeDesktop::StandardIconSize() {
    tally(PlatformCall::kStandardIconSize);
    return iconSize;
}

void FakeDesktop::PaintMinimizedIcon(std::uintptr_t icon, Point at) {
    tally(PlatformCall::kPaintMinimizedIcon);
    iconPaints.push_back(FakeIconPaint{icon, at});
}

void FakeDesktop::RunAboutBox() {
    tally(PlatformCall::kRunAboutBox);
    ++aboutBoxRuns;
}

// ---- Platform: the slot popup ------------------------------------------------------------------

int FakeDesktop::RunSlotPopup(const std::vector<ControlText>& captions) {
    tally(PlatformCall::kRunSlotPopup);
    slotPopups.push_back(captions);
    slotPopupOpen = true;
    m_slotPopupEnded = false;
    int command = kFakeIdCancel;
    if (onSlotPopup) command = onSlotPopup(captions);
    slotPopupOpen = false;
    return m_slotPopupEnded ? kFakeIdCancel : command;
}

void FakeDesktop::EndSlotPopup() {
    tally(PlatformCall::kEndSlotPopup);
    ++slotPopupEnds;
    if (slotPopupOpen) m_slotPopupEnded = true;
}

}  // namespace orv
