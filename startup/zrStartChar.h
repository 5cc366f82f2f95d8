// What the start folder's login needs of the player record.
#pragma once

#include <string>

class zrStartChar {
public:
    virtual const std::string& Get_Name() const = 0;

protected:
    ~zrStartChar() = default;
};
