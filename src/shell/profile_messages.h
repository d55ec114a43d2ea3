// What the user is told when something could not be saved into the registry profile, or the
// profile could not be deleted.
#pragma once

#include "platform/types.h"

namespace orv {

inline const WString kDeleteFailedText = u"レジストリー削除失敗";
inline const WString kDeleteDoneText =
    u"\r\nレジストリー削除が完了しました。そのまま終了して下さい。\r\n";
// A store (button 1011) that did not go in whole.
inline const WString kStoreNotSavedText = u"ウインド整列情報をレジストリーに保存できません";
// The comment and minimise flag of a slot, stored when a slot is left, after a store, or when
// the comment becomes the apply button's caption.
inline const WString kCommentNotSavedText = u"コメントをレジストリーに保存できません";
// Found at the start: the settings written at the end of the run would not go in.
inline const WString kSettingsNotSavedText = u"終了時に設定をレジストリーに保存できません";
// Written to the trace at the end of a run whose settings did not go in.
inline const WString kSettingsWereNotSavedText =
    u"終了時の設定をレジストリーに保存できませんでした";

}  // namespace orv
