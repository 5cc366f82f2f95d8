// World and group chat: the recent messages of both channels, kept for the
// whole run so the chat form (15700) can rebuild its rows after every
// interface load; pushed messages handed to the chat form at once in the
// interface; the speaking ban and its countdown. Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "core/zrIManager.h"
#include "platform/io/Json.h"

class zrFormChat;

class zrChatManager : public zrIManager {
public:
    using List = std::deque<plat::Json>;

    // The buffers themselves, oldest first.
    const List& Get_WList() const { return _WList; }
    const List& Get_GList() const { return _GList; }
    // Appends one message object; above 50 entries the oldest one goes, once.
    // A null object is ignored.
    void Add_WorldMsg(const plat::Json& j);
    void Add_GroupMsg(const plat::Json& j);

    // Counts the speaking ban down by one for each new device second a step sees.
    void Fixed_Update() override;
    // 682, 685, 687, 690 and 691; every other type is left.
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

private:
    void _Recv_ChatWorld(const std::string* StrJson);
    void _Recv_ChatGroup(const std::string* StrJson);
    void _Recv_ChatWAll(int32_t iCode, const std::string* StrJson);
    void _Recv_ChatGAll(int32_t iCode, const std::string* StrJson);
    void _Recv_BanSpeak(int32_t iSec);
    // One pushed message object, or none (logged) when the text is no object.
    static bool _Parse_One(const std::string* StrJson, const char* stFunc, plat::Json& out);
    // Refills a buffer from a whole list; the refresh code's value, none for no code.
    static std::optional<int32_t> _Fill(List& list, int32_t iCode, const std::string* StrJson,
                                        const char* stFunc);
    zrFormChat* _Chat();

    int32_t _iBanSec = 0;
    zrFormChat* _FormChat = nullptr;  // lives as long as the GUI manager
    List _WList;
    List _GList;
};
