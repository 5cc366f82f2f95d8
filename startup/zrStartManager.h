// Start flow manager; for now the holder of the game-server address and the
// two relay-node addresses that the connection and the nodes read.
#pragma once

#include <cstdint>
#include <string>

#include "core/zrIManager.h"

class zrStartManager : public zrIManager {
public:
    zrStartManager();

    const std::string& Get_HostIP() const { return _stHost; }
    int32_t Get_PortNo() const { return _iPort; }
    const std::string& Get_NodeIP1() const { return _stNodeIP1; }
    int32_t Get_NodePort1() const { return _iNodePort1; }
    const std::string& Get_NodeIP2() const { return _stNodeIP2; }
    int32_t Get_NodePort2() const { return _iNodePort2; }

    void Set_Host(const std::string& stHost, int32_t iPort) {
        _stHost = stHost;
        _iPort = iPort;
    }
    void Set_Node1(const std::string& stIP, int32_t iPort) {
        _stNodeIP1 = stIP;
        _iNodePort1 = iPort;
    }
    void Set_Node2(const std::string& stIP, int32_t iPort) {
        _stNodeIP2 = stIP;
        _iNodePort2 = iPort;
    }

private:
    int32_t _iPort = 0;
    std::string _stHost;
    std::string _stNodeIP1;
    int32_t _iNodePort1 = 0;
    std::string _stNodeIP2;
    int32_t _iNodePort2 = 0;
};
