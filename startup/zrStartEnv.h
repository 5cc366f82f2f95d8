// What the start road needs from the rest of the client: the shared part
// (engine, HTTP client, profile, texts, waits, debug log), settings and
// documents folder, and the boxes, callbacks and application actions.
// The object manager fills one in; tests fill one against a local server.
// An unset action does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/zrClientEnv.h"
#include "core/zrIManager.h"

class zrSetting;
class zrFileManager;

struct zrStartEnv : zrClientEnv {
    zrSetting* setting = nullptr;
    zrFileManager* files = nullptr;

    // Message box with a numbered text; bExit: closing the box ends the app.
    std::function<void(int32_t iMsg, bool bExit, zrDelegate CallBack)> ShowMessage;
    // Message box with a ready text.
    std::function<void(const std::string& str, zrDelegate CallBack)> ShowText;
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

    void Message(int32_t iMsg, bool bExit = false, zrDelegate cb = {}) const {
        if (ShowMessage) ShowMessage(iMsg, bExit, std::move(cb));
    }
    void Text(const std::string& str, zrDelegate cb) const {
        if (ShowText) ShowText(str, std::move(cb));
    }
    void Later(int32_t iMs, zrDelegate d) const {
        if (AddCallBack) AddCallBack(iMs, std::move(d));
    }
    void Info(const std::string& str) const {
        if (InfoReport) InfoReport(str);
    }
};
