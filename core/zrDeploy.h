// The deployment configuration: every address, host, port, access code and
// signing string the client uses. None of these is a literal in code; they are
// read at start from assets/config/deploy.json (the defaults, pointing at the
// local game server on loopback) and may be replaced by a file the user names.
//
// Values are never logged: errors name the file, the key and the rule broken,
// never the value.
#pragma once

#include <memory>
#include <string>

class zrDeploy {
public:
    // Game server and relay nodes.
    std::string ZR_DEBUG_HOST;  // default game-server host (name or address)
    int ZR_DEBUG_PORT = 0;      // its TCP port
    std::string ZR_NODE_HOST1;  // relay node 1
    int ZR_NODE_PORT1 = 0;      // its UDP port
    std::string ZR_NODE_HOST2;  // relay node 2
    int ZR_NODE_PORT2 = 0;
    std::string ZR_TRAIL_HOST;  // trial game-server host, when the server-list file names none

    // Base addresses, each ending in "/". Region 0 set.
    std::string ZR_LOG_URL, ZR_NODE_URL, ZR_INHERIT_URL, ZR_IP_DL_URL, ZR_IP_LIST_URL;
    // Region 1 set (this client), plus the trial server's patch downloads.
    std::string ZRE_LOG_URL, ZRE_NODE_URL, ZRE_INHERIT_URL, ZRE_IP_DL_URL, ZRE_IP_LIST_URL;
    std::string ZRE_TRAIL_DL_URL;
    // Test set.
    std::string ZR_TEST_LOG_URL, ZR_TEST_NODE_URL, ZR_TEST_INHERIT_URL, ZR_TEST_DL_URL, ZR_TEST_LIST_URL;
    // Trial set (region 0 patch downloads in ZR_TRAIL_DL_URL).
    std::string ZR_TRAIL_LOG_URL, ZR_TRAIL_NODE_URL, ZR_TRAIL_INHERIT_URL, ZR_TRAIL_DL_URL;

    // Full-client download links: Chinese-text and English-text editions.
    std::string ZR_APK_DOWNLOAD, ZR_APK_ENDOWNLOAD;

    // Service identifiers and signing strings.
    std::string ZR_PROJECT_NUM;  // push sender number
    std::string ZR_CRASH_LOG;    // crash-log access token, 8-4-4-4-12 hexadecimal
    std::string ZR_SECURITY1;    // 13 characters, first string of the inheritance signature
    std::string ZR_SECURITY2;    // 14 characters, second string
    std::string stSignSepFB;     // 3 characters: first separator of the social-id signature
    std::string stSignSepEmail;  // 3 characters: first separator of the e-mail signature
    std::string stSignSep2;      // 3 characters: second separator, shared
    std::string stSignSep3;      // 1 character: third separator, shared

    // Product identity (not read by code).
    std::string ZR_NAME_TW, ZR_NAME_EN, ZR_BUNDLE_TW, ZR_BUNDLE_EN;

    // Access code of the hidden test-server prompt and of the maintenance file: 8 digits.
    std::string stAccessCode;

    // Store pages of the version redirect, by platform (iPhone, other) and region (0, 1).
    std::string stStoreIos0, stStoreIos1, stStoreAndroid0, stStoreAndroid1;
    std::string stWebHost;             // base of the terms pages, ending in "/"
    std::string stFaqUrl0, stFaqUrl1;  // base of the FAQ pages for region 0 and the others, ending in "/"
    std::string stPayUrl;              // web payment page
    std::string stGraphUrl;            // social service's picture base, ending in "/"
    std::string stFBAppId;             // social SDK application id
    std::string stAdUnitId;            // rewarded-video ad unit id

    // The store page for a platform code (2 iPhone, anything else the other
    // platforms) and a region (1, anything else region 0).
    const std::string& Get_StorePage(int iPlatform, int iRegion) const;

    // The configuration in force. The first call loads the defaults (and then
    // the file named by the environment variable ZR_DEPLOY, when set).
    // Safe from any thread; the returned snapshot never changes.
    static std::shared_ptr<const zrDeploy> Get();

    // Loads the defaults file and makes it the configuration in force. It must
    // hold every key. On failure nothing changes, the error is logged and
    // returned in pError.
    static bool Load_Default(std::string* pError = nullptr);

    // Loads a file the user names over the defaults (keys it leaves out keep
    // their default values) and makes the result the configuration in force.
    // A file that cannot be read, is no JSON object, holds an unknown key or a
    // value of the wrong form is refused whole: the configuration in force stays.
    static bool Load(const std::string& stPath, std::string* pError = nullptr);

    // Makes a configuration built in code the one in force, unchecked; for
    // tests and tools that point the client at a local server on a port of
    // their own: zrDeploy d = *zrDeploy::Get(); d.ZR_DEBUG_PORT = port; zrDeploy::Use(d);
    // Load_Default() goes back to the defaults.
    static void Use(const zrDeploy& Deploy);

    // Path of the defaults file: <ZR_ROOT or .>/assets/config/deploy.json.
    static std::string Default_Path();

    // Applies the keys of a JSON text to Base. With bComplete every key must be
    // present. Returns false with a message naming the key and the rule (never
    // the value); Base is left untouched on failure.
    static bool Parse(const std::string& stJson, zrDeploy& Base, bool bComplete, std::string& stError);
};
