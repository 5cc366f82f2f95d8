// How a training effect is shown (the training request form, the W-point shop and
// the group exchange tooltips): the six training values scaled by their "tp_*"
// setting in single precision, weight as it is, fatigue as the change of the rested
// share, fatigue / ap_max * -100. Texts are "[ffff00]+x[-]" for 0 and above and
// "[00ffff]x[-]" below, x with one integer digit at least and one decimal at most,
// rounded half away from zero on the value's shortest decimal form.
// Values sent to or read from the server are never converted.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class zrSetting;
class zrTrainData;

namespace zrTrainText {

enum class Effect { Speed, Energy, Power, Temper, Grass, Mud, Weight, Fatigue };

// The row's table value of an effect.
float Value(const zrTrainData& d, Effect e);
// The shown value of a table value; none for fatigue while ap_max is 0 or below
// (one error line), and for a value that is not finite. Defaults without settings.
std::optional<float> Shown(Effect e, float fValue, const zrSetting* st);
// "{0:0.#}": "9.5", "-4", "0.3", "0" (a negative value rounding to 0 is "-0").
std::string Number(float f);
// The gain or loss text of a shown value.
std::string Text(float fShown);
// True when the shown value rounds to 0 at one decimal.
bool Is_Zero(float fShown);

}  // namespace zrTrainText
