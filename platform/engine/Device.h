// Device and application facts, application settings and actions, and the
// engine's random generator.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

namespace plat {

// What the device reports; injected (tests) or the defaults of this build.
struct DeviceProfile {
    std::string platform = "Android";
    std::string model = "Headless Phone";
    std::string operatingSystem = "Headless OS 1.0";
    std::string uniqueId = "0000000000000000";
    int systemMemoryMB = 3072;
    int graphicsMemoryMB = 512;
    std::string processorType = "ARMv8";
    int processorCount = 8;
    std::string graphicsDeviceName = "Headless GPU";
    std::string graphicsDeviceVersion;
    int screenWidth = 1280;
    int screenHeight = 720;
    float dpi = 320;
    std::string systemLanguage = "English";
    int utcOffsetSeconds = 0;  // local time zone: seconds east of UTC
};

// Settings the game makes and actions it asks for; recorded, not performed.
class Application {
public:
    static constexpr int kNeverSleep = -1;
    int sleepTimeout = -2;  // the system setting until the game sets one
    int vSyncCount = 1;
    int targetFrameRate = 30;
    std::vector<std::string> openedUrls;
    bool quitRequested = false;
    bool focused = true;
    std::string persistentDataPath;  // documents of the app; tests use a temp folder
    std::string dataPath;            // the app's own data (assets root)

    void openUrl(const std::string& url) { openedUrls.push_back(url); }
    void quit() { quitRequested = true; }
};

// Seedable uniform generator.
class Random {
public:
    explicit Random(uint32_t seed = 12345) : gen_(seed) {}
    void seed(uint32_t s) { gen_.seed(s); }
    // Integer in [lo, hi); lo when hi <= lo.
    int range(int lo, int hi);
    // Float in [lo, hi].
    float range(float lo, float hi);
    float value() { return range(0.0f, 1.0f); }
    // Integer draws served before the generator's, each kept within its range
    // (tests script the draws of the code they drive).
    void Script(std::initializer_list<int> draws) { scripted_.insert(scripted_.end(), draws); }
    size_t Scripted() const { return scripted_.size(); }

private:
    std::mt19937 gen_;
    std::deque<int> scripted_;
};

}  // namespace plat
