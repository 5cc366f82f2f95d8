// The system clipboard's text (the platform's system service).
#pragma once

#include <string>

class zrClipboard {
public:
    static std::string Get_clipBoard();
    static void Set_clipBoard(const std::string& str);
};
