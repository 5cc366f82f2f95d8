#include "startup/zrStartManager.h"

#include "core/zrDeploy.h"

zrStartManager::zrStartManager() {
    auto d = zrDeploy::Get();
    _stHost = d->ZR_DEBUG_HOST;
    _iPort = d->ZR_DEBUG_PORT;
    _stNodeIP1 = d->ZR_NODE_HOST1;
    _iNodePort1 = d->ZR_NODE_PORT1;
    _stNodeIP2 = d->ZR_NODE_HOST2;
    _iNodePort2 = d->ZR_NODE_PORT2;
}
