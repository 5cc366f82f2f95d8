// The system clipboard's text.
#pragma once

#include <functional>
#include <string>

class zrClipboard {
public:
    // The platform's clipboard; the entry component binds the system service.
    static std::function<std::string()> Reader;
    static std::function<void(const std::string&)> Writer;

    static std::string Get_clipBoard() { return Reader ? Reader() : _stLocal; }
    static void Set_clipBoard(const std::string& str) {
        if (Writer)
            Writer(str);
        else
            _stLocal = str;
    }

private:
    static inline std::string _stLocal;
};
