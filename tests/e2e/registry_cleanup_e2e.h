// What the registry e2e tests share: the dialog's clean-up button, its log and the text the
// clean-up writes there when it has finished.
#pragma once

namespace e2e {

constexpr int kDeleteRegistry = 1010;
constexpr int kLogEdit = 1003;
constexpr wchar_t kDoneText[] = L"\r\nレジストリー削除が完了しました。そのまま終了して下さい。\r\n";

}  // namespace e2e
