// Message texts and the message and wait boxes.
#pragma once

#include <cstdint>
#include <string>

#include "core/zrIManager.h"

class zrMessageManager : public zrIManager {
public:
    // Loads the message texts: the built-in copy, or the downloaded table.
    virtual void Load_Message(bool bBuiltIn) { (void)bBuiltIn, _bLoaded = true; }
    bool Get_Loaded() const { return _bLoaded; }
    // A message, wait or blank box is showing.
    bool Is_Message() const { return _bMessage || _bWait; }
    // Message box of a style with a ready text; OK closes the box, then runs CallBack.
    virtual void Show_Message(int32_t iStyle, const std::string& str, zrDelegate CallBack);
    void Show_Wait(int32_t iCode) { (void)iCode, _bWait = true; }
    void Close_Wait() { _bWait = false; }
    const std::string& Get_Text() const { return _stText; }
    // The player pressed OK on the message box.
    void Click_OK();

private:
    bool _bLoaded = false;
    bool _bMessage = false;
    bool _bWait = false;
    std::string _stText;
    zrDelegate _CallBack;
};
