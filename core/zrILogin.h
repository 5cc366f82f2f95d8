// The login as the game-server connection sees it.
#pragma once

class zrSocketManager;

// The login's side of the connection, which the login manager implements.
// Main thread only; the write thread reads the flags the login hands over
// with Set_LoginFlags.
class zrILogin {
public:
    virtual bool Is_Login() const = 0;
    virtual void Set_Login(bool bLogin) = 0;
    // Logs in again (the first login was lost with its link).
    virtual void Login() = 0;
    // No login could be made on the line: the failed-connect road.
    virtual void Connect_Failed() = 0;
    // The connection the login hands its flags to.
    virtual void Set_Socket(zrSocketManager* socket) = 0;

protected:
    ~zrILogin() = default;
};
