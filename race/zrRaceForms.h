// The race forms of the race map manager, in its event order. X(FormRaceTop)
// stands for class zrFormRaceTop and the manager's field _FormRaceTop. The
// forms of one role come first, then those of both roles; the tutorial's race
// form, made by the tutorial, is appended after them.
#pragma once

// clang-format off
#define ZR_RACE_FORMS_VIEWER(X) \
    X(FormRaceViewer) \
    X(FormRaceViewerStart)
#define ZR_RACE_FORMS_PLAYER(X) \
    X(FormRaceTop) \
    X(FormRaceBar) \
    X(FormRaceStart) \
    X(FormRaceArrow) \
    X(FormRaceButton) \
    X(FormRaceEffect)
#define ZR_RACE_FORMS_BOTH(X) \
    X(FormRaceWait) \
    X(FormRaceResult)
#define ZR_RACE_FORMS(X) ZR_RACE_FORMS_VIEWER(X) ZR_RACE_FORMS_PLAYER(X) ZR_RACE_FORMS_BOTH(X)
// clang-format on
