// Faces: what a lower folder needs of a manager in a higher one. The lower
// folder declares it as an interface of its own (only what it calls), the
// manager implements it, and code reaches it through zrReach::Face<F>()
// without including the higher folder. One line a face: X(face class, roster
// place of the manager that implements it); its header goes among the
// includes of core/zrObjectManagerFaces.cpp.
#pragma once

// clang-format off
#define ZR_FACE_LIST(X) \
    X(zrUiChar, Char) \
    X(zrUiTutorial, Tutorial) \
    X(zrUiTitle, Title) \
    X(zrUiLogin, Login) \
    X(zrUiCMatch, CMatch) \
    X(zrUiCup, Cup) \
    X(zrUiTeam, Team) \
    X(zrUiBattle, Battle) \
    X(zrUiChItem, ChItem) \
    X(zrUiRace, Race) \
    X(zrUiStart, Start) \
    X(zrUiEvent, Event) \
    X(zrRaceTutorial, Tutorial) \
    X(zrRaceMatch, SMatch) \
    X(zrBreedingMail, Mail) \
    X(zrStartRace, Race) \
    X(zrStartChar, Char) \
    X(zrStartCreate, Create) \
    X(zrCompetitionsBattle, Battle) \
    X(zrCompetitionsCrown, Crown) \
    X(zrCompetitionsHonor, Honor) \
    X(zrCompetitionsFriend, Friend) \
    X(zrStableTrain, Train) \
    X(zrStableMat, Mat) \
    X(zrStableTutorial, Tutorial) \
    X(zrStableGroup, Group) \
    X(zrStableRace, Race) \
    X(zrStableFriend, Friend) \
    X(zrSocialGroup, Group)
// clang-format on

namespace zrReach {
// The running manager behind face F, or null (no object manager, or its place
// is empty). Made for each face of the list; any other F does not link.
template <class F>
F* Face();
}  // namespace zrReach
