// The platform services of one run, with their shared main queue. Game code reaches them
// through Services::get(); tests call Services::reset() for a fresh set. Main thread only.
#pragma once

#include "platform/io/MainQueue.h"
#include "platform/io/RewardedAds.h"
#include "platform/io/SocialSdk.h"
#include "platform/io/Store.h"
#include "platform/io/SystemServices.h"

namespace plat {

class Services {
public:
    Services() : ads(queue), store(queue), social(queue), system(queue) {}

    MainQueue queue;
    RewardedAds ads;
    Store store;
    SocialSdk social;
    SystemServices system;

    static Services& get();
    static void reset();
};

}  // namespace plat
