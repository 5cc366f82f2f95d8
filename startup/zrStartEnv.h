// What the start road needs from the rest of the client: the engine that runs
// its step routines, the HTTP client pumped each frame, the profile, settings
// and documents folder, and the boxes, callbacks and application actions.
// The object manager fills one in; tests fill one against a local server.
// An unset action does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/zrIManager.h"

namespace plat {
class Engine;
class HttpClient;
}  // namespace plat
class zrProfile;
class zrSetting;
class zrFileManager;

struct zrStartEnv {
    plat::Engine* engine = nullptr;
    plat::HttpClient* http = nullptr;
    zrProfile* profile = nullptr;
    zrSetting* setting = nullptr;
    zrFileManager* files = nullptr;

    // Message box with a numbered text; bExit: closing the box ends the app.
    std::function<void(int32_t iMsg, bool bExit, zrDelegate CallBack)> ShowMessage;
    // Message box with a ready text.
    std::function<void(const std::string& str, zrDelegate CallBack)> ShowText;
    // A numbered text of the message table ("" when unknown).
    std::function<std::string(int32_t iMsg)> GetMessage;
    std::function<void(int32_t iMsg)> ShowWait;
    std::function<void()> CloseWait;
    // Runs d iMs milliseconds from now (the delayed-callback list).
    std::function<void(int32_t iMs, zrDelegate d)> AddCallBack;
    // The entry component's login, fSeconds from now.
    std::function<void(double fSeconds)> Login;
    std::function<void(const std::string& url)> OpenUrl;
    std::function<void()> Exit;
    // Information report to the log service.
    std::function<void(const std::string& str)> InfoReport;
    // Device memory in megabytes.
    std::function<int32_t()> SystemMemoryMB;
    std::function<int32_t()> GraphicsMemoryMB;
    // Reloads after patching: message texts from the documents folder, the
    // emoji list, the jockey texture set.
    std::function<void()> LoadMessage;
    std::function<void()> LoadEmoji;
    std::function<void()> CreateTex;
    // Debug logging switched on (extra log lines).
    std::function<bool()> LogOn;

    void Message(int32_t iMsg, bool bExit = false, zrDelegate cb = {}) const {
        if (ShowMessage) ShowMessage(iMsg, bExit, std::move(cb));
    }
    void Text(const std::string& str, zrDelegate cb) const {
        if (ShowText) ShowText(str, std::move(cb));
    }
    std::string Msg(int32_t iMsg) const { return GetMessage ? GetMessage(iMsg) : std::string(); }
    void Wait(int32_t iMsg) const {
        if (ShowWait) ShowWait(iMsg);
    }
    void EndWait() const {
        if (CloseWait) CloseWait();
    }
    void Later(int32_t iMs, zrDelegate d) const {
        if (AddCallBack) AddCallBack(iMs, std::move(d));
    }
    void Info(const std::string& str) const {
        if (InfoReport) InfoReport(str);
    }
    bool Logging() const { return LogOn && LogOn(); }
};
