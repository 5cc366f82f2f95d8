// The profile the login works with (the forms' running profile), or null.
#pragma once

class zrProfile;

class zrUiLogin {
public:
    virtual ~zrUiLogin() = default;
    virtual zrProfile* Get_Profile() const = 0;
};
