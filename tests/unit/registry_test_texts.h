// What the registry unit tests share: another program's key beside the profile, which no save
// or clean-up may touch, and the messages the program shows when a save cannot be written.
#pragma once

#include <string>

#include "unit/slot_scene.h"

namespace orv::test {

inline const WString kVictimKey = u"Software\\Victim";
inline const std::string kStoreNotSaved = "ウインド整列情報をレジストリーに保存できません";
inline const std::string kCommentNotSaved = "コメントをレジストリーに保存できません";
inline const std::string kSettingsNotSaved = "終了時に設定をレジストリーに保存できません";

}  // namespace orv::test
