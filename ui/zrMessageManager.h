// Message texts (the numbered message table) and the boxes: the wait box, the
// blank cover, the plain message box (20100) and the advisor box (20300).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/zrIManager.h"
#include "platform/io/Json.h"

class zrIFormBase;
class zrFormMessage1;
class zrFormMessage2;

class zrMessageManager : public zrIManager {
public:
    zrMessageManager();
    ~zrMessageManager() override;

    // Binds the box forms of the GUI manager (20200, 20800, 20100, 20300).
    // Until then, and for any box the GUI manager lacks, the box logic runs
    // on a form of its own without a panel.
    void Create() override;

    // Loads the table: the built-in copy (bStart) or the downloaded
    // zrLanguage.bytes. A copy that is missing, does not decompress to a JSON
    // array, or does not parse leaves the table already loaded in place.
    virtual void Load_Message(bool bStart);
    // Loads a table from bytes with the stream header restored (what the file
    // manager returns); false, old table kept, when they yield no JSON array.
    bool Load_Bytes(const std::vector<uint8_t>& bytes);
    bool Get_Loaded() const { return _Message.has_value(); }
    // Text number iNo in the current language; empty text when none.
    std::string Get_Message(int32_t iNo) const;
    // Language key of the texts ("en" in this client).
    void Set_Language(const std::string& stLanguage) { _stLanguage = stLanguage; }

    // A message box, the wait box or the blank cover counts as showing.
    bool Is_Message() const;

    // Text iCode in LA_20200, then the wait box opens.
    void Show_Wait(int32_t iCode);
    void Close_Wait();
    bool Is_Wait() const;
    const std::string& Get_WaitText() const { return _stWait; }
    zrIFormBase* Get_FormWait() const { return _FormWait; }

    // Plain box (styles: 0 OK, 1 Yes/No, 2 Yes/No with an integer answer).
    // Every show first drops the exit flag and the callbacks of the last one.
    void Show_Message(int32_t iStyle, int32_t iCode, bool bExit);
    void Show_Message(int32_t iStyle, int32_t iCode, zrDelegate CallBack);
    virtual void Show_Message(int32_t iStyle, const std::string& str, zrDelegate CallBack);
    void Show_Message(int32_t iCode, zrDelegateInt CallBack);
    // Advisor box (style 1 Yes/No, any other OK).
    void Show_MessageEx(int32_t iStyle, int32_t iCode);
    void Show_MessageEx(int32_t iStyle, const std::string& str);
    void Show_MessageEx(int32_t iStyle, int32_t iCode, zrDelegate CallBack);
    void Show_MessageEx(int32_t iStyle, const std::string& str, zrDelegate CallBack);

    // Answers by button id (20100 OK, 20101 Yes, 20102 No; 20300 OK,
    // 20301 Yes, 20302 No), as a click on the box would; false for others.
    bool Answer_Message1(int32_t iID);
    bool Answer_Message2(int32_t iID);
    bool Is_Message1() const;
    bool Is_Message2() const;
    int32_t Get_Style1() const;
    int32_t Get_Style2() const;
    zrFormMessage1* Get_FormMessage1() const { return _FormMessage1; }
    zrFormMessage2* Get_FormMessage2() const { return _FormMessage2; }
    // Text of the box shown last.
    const std::string& Get_Text() const { return _stText; }
    // Text of the plain box (false) or the advisor box (true) as each last opened.
    const std::string& Get_BoxText(bool bAdvisor) const { return bAdvisor ? _stText2 : _stText1; }
    // Presses OK (or Yes) on the box that shows: the plain box first.
    void Click_OK();

private:
    void _Open1(int32_t iStyle, const std::string& str);
    void _Open2(int32_t iStyle, const std::string& str, zrDelegate CallBack);

    std::optional<plat::Json> _Message;
    std::string _stLanguage = "en";
    zrIFormBase* _FormWait = nullptr;
    zrIFormBase* _FormBlank = nullptr;
    zrFormMessage1* _FormMessage1 = nullptr;
    zrFormMessage2* _FormMessage2 = nullptr;
    // Panel-less stand-ins while the GUI manager has no such form.
    std::unique_ptr<zrFormMessage1> _Own1;
    std::unique_ptr<zrFormMessage2> _Own2;
    bool _bWait = false;  // wait box state when no wait form is bound
    std::string _stWait;
    int32_t _iWaitCode = 0;  // text number of the last wait box
    std::string _stText;
    std::string _stText1, _stText2;  // each box's own
};
