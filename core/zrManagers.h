// The object manager's roster: one line a manager, in list order, which is
// also the order of every fan-out and of the message dispatch (the first
// manager that takes a message stops it). X(Socket, SocketManager) stands for
// the list place SLOT_Socket, class zrSocketManager, accessor
// Get_SocketManager and field _SocketManager. Adding a manager is a line here
// and its header among the composition root's includes (zrObjectManager.cpp).
#pragma once

// clang-format off
#define ZR_MANAGER_ROSTER(X) \
    X(BG, BGManager) \
    X(CB, CBManager) \
    X(FB, FBManager) \
    X(IAP, IAPManager) \
    X(Bet, BetManager) \
    X(Cup, CupManager) \
    X(Mat, MatManager) \
    X(Chat, ChatManager) \
    X(Mail, MailManager) \
    X(File, FileManager) \
    X(Char, CharManager) \
    X(Race, RaceManager) \
    X(Item, ItemManager) \
    X(Team, TeamManager) \
    X(Crown, CrownManager) \
    X(Honor, HonorManager) \
    X(Title, TitleManager) \
    X(SceneLoader, SceneLoader) \
    X(Patch, PatchManager) \
    X(Start, StartManager) \
    X(Login, LoginManager) \
    X(Group, GroupManager) \
    X(Mouse, MouseManager) \
    X(Email, EmailManager) \
    X(Sound, SoundManager) \
    X(Emoji, EmojiManager) \
    X(Level, LevelManager) \
    X(Event, EventManager) \
    X(Train, TrainManager) \
    X(Cache, CacheManager) \
    X(Jockey, JockeyManager) \
    X(CMatch, CMatchManager) \
    X(SMatch, SMatchManager) \
    X(Remind, RemindManager) \
    X(Create, CreateManager) \
    X(Battle, BattleManager) \
    X(Friend, FriendManager) \
    X(RHorse, RHorseManager) \
    X(BHorse, BHorseManager) \
    X(Socket, SocketManager) \
    X(Server, ServerManager) \
    X(ChItem, ChItemManager) \
    X(Texture, TextureManager) \
    X(Tutorial, TutorialManager) \
    X(GUI, GUIManager) \
    X(Message, MessageManager)
// clang-format on

#define ZR_MANAGER_DECLARE(Slot, Name) class zr##Name;
ZR_MANAGER_ROSTER(ZR_MANAGER_DECLARE)
#undef ZR_MANAGER_DECLARE

class zrSetting;

// The list places, in roster order (zrObjectManager::SLOT_Socket and so on).
#define ZR_MANAGER_SLOT(Slot, Name) SLOT_##Slot,
enum zrManagerSlot : int { ZR_MANAGER_ROSTER(ZR_MANAGER_SLOT) SLOT_SlotCount };
#undef ZR_MANAGER_SLOT
