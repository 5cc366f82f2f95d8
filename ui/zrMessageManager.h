// Message texts (the numbered message table) and the wait and message boxes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/zrIManager.h"
#include "platform/io/Json.h"

class zrMessageManager : public zrIManager {
public:
    // Loads the table: the built-in copy (bStart) or the downloaded
    // zrLanguage.bytes. A copy that is missing, does not decompress to a JSON
    // array, or does not parse leaves the table already loaded in place.
    virtual void Load_Message(bool bStart);
    // Loads a table from bytes with the stream header restored (what the file
    // manager returns); false, old table kept, when they yield no JSON array.
    bool Load_Bytes(const std::vector<uint8_t>& bytes);
    bool Get_Loaded() const { return _Message.has_value(); }
    size_t Get_Count() const { return _Message ? _Message->size() : 0; }
    // Text number iNo in the current language; empty text when none.
    std::string Get_Message(int32_t iNo) const;
    // Language key of the texts ("en" in this client).
    void Set_Language(const std::string& stLanguage) { _stLanguage = stLanguage; }

    // A message box, the wait box or the blank cover counts as showing.
    bool Is_Message() const;

    void Show_Wait(int32_t iCode);
    void Close_Wait();
    bool Is_Wait() const { return _bWait; }
    const std::string& Get_WaitText() const { return _stWait; }

    // Plain box (styles: 0 OK, 1 Yes/No, 2 Yes/No with an integer answer).
    void Show_Message(int32_t iStyle, int32_t iCode, bool bExit);
    void Show_Message(int32_t iStyle, int32_t iCode, zrDelegate CallBack);
    virtual void Show_Message(int32_t iStyle, const std::string& str, zrDelegate CallBack);
    void Show_Message(int32_t iCode, zrDelegateInt CallBack);
    // Advisor box (style 1 Yes/No, any other OK).
    void Show_MessageEx(int32_t iStyle, int32_t iCode);
    void Show_MessageEx(int32_t iStyle, const std::string& str);
    void Show_MessageEx(int32_t iStyle, int32_t iCode, zrDelegate CallBack);
    void Show_MessageEx(int32_t iStyle, const std::string& str, zrDelegate CallBack);

    // Answers of the boxes by button id (20100 OK, 20101 Yes, 20102 No;
    // 20300 OK, 20301 Yes, 20302 No); false for any other id. The box closes
    // before its callback runs.
    bool Answer_Message1(int32_t iID);
    bool Answer_Message2(int32_t iID);

    // The plain box's state.
    bool Is_Message1() const { return _Box1.bOpen; }
    bool Is_Message2() const { return _Box2.bOpen; }
    int32_t Get_Style1() const { return _Box1.iStyle; }
    int32_t Get_Style2() const { return _Box2.iStyle; }
    // Text of the box shown last.
    const std::string& Get_Text() const { return _stText; }
    // Presses OK (or Yes) on the box that shows: the plain box first.
    void Click_OK();

private:
    struct zrBox1 {
        bool bOpen = false;
        int32_t iStyle = 0;
        bool bExit = false;
        zrDelegate Delegate;
        zrDelegateInt DelegateInt;
        void Clear() {
            bExit = false;
            Delegate = nullptr;
            DelegateInt = nullptr;
        }
    };
    struct zrBox2 {
        bool bOpen = false;
        int32_t iStyle = 0;
        zrDelegate Delegate;
    };
    void _Open1(int32_t iStyle, const std::string& str);
    void _Open2(int32_t iStyle, const std::string& str, zrDelegate CallBack);

    std::optional<plat::Json> _Message;
    std::string _stLanguage = "en";
    zrBox1 _Box1;
    zrBox2 _Box2;
    bool _bWait = false;
    std::string _stWait;
    std::string _stText;
};
