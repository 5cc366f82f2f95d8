// The local game server's TCP side: a scripted stand-in for the game server on loopback.
//
//   namespace C = Common;
//   zrtools::GameServer srv;
//   srv.start();                                    // 127.0.0.1, ephemeral port
//   srv.onMessage(C::ZRC_CHAR_LOGIN, zrtools::Reply::of({{.type = C::ZRS_CHAR_LOGIN, .payload = "1"}}));
//   srv.onMessage(C::ZRC_CHAR_ITEM, [](const zrtools::Message& m, int conn) { return zrtools::Reply{}; });
//   ... client connects to 127.0.0.1:srv.port() ...
//   auto got = srv.waitForType(C::ZRC_CHAR_LOGIN);  // the first one received, 5 s at most
//   srv.send({.type = C::ZRS_SERVER_TIME, .da1 = 42});  // to the newest connection
//   srv.sendBatch({a, b, c});                       // one ZRS_MAIN_BZIP2 batch
//   srv.sendRaw(bytes, {.chunk = 1});               // one byte per write
//   srv.dropConnections();
//
// Receiving: raw messages and ZRC_MAIN_BZIP2 batches (unpacked; each inner message is logged with
// batched = true). Every received message goes to the log (received()), then to its
// script, if any: a fixed Reply or a handler run on that connection's reader thread.
// Replies go back on the same connection: raw or as one ZRS_MAIN_BZIP2 batch, optionally split
// into writes of `chunk` bytes, optionally followed by dropping the connection. setSilent(true)
// suppresses all replies (the log still fills). ZRC_LIFT_MARK keep-alives are answered with a
// head-only ZRS_LIFT_MARK of the same da1 unless scripted otherwise or setAnswerKeepAlive(false).
// The logger line of a ZRC_RACE_FPS frame-rate report carries its JSON text ("race fps {...}").
// Framing or batch errors go to errors() and end that connection.
//
// Every public member is thread-safe. Handlers must not call stop().
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/io/Socket.h"
#include "tools/server/WireMessage.h"

namespace zrtools {

struct SendOptions {
    size_t chunk = 0;  // bytes per write; 0 = everything in one write
    int pauseMs = 0;   // pause between chunk writes
    int delayMs = 0;   // wait before the first write
};

struct Reply {
    std::vector<Message> messages;
    bool batch = false;  // send the messages as one ZRS_MAIN_BZIP2 batch
    SendOptions options{};
    bool drop = false;  // close the connection after sending

    static Reply of(std::vector<Message> m) { return Reply{std::move(m)}; }
    static Reply batchOf(std::vector<Message> m) { return Reply{std::move(m), true}; }
    static Reply dropConnection() { return Reply{{}, false, {}, true}; }
};

struct Received {
    Message message;
    bool batched = false;  // arrived inside a ZRC_MAIN_BZIP2 batch
    int connection = 0;    // 1 for the first accepted connection, and so on
};

using Handler = std::function<Reply(const Message& message, int connection)>;

class GameServer {
public:
    GameServer();
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    bool start(uint16_t port = 0, const std::string& host = "127.0.0.1");
    void stop();
    uint16_t port() const { return port_.load(); }

    // --- scripts ---
    void onMessage(uint16_t type, Reply reply);
    void onMessage(uint16_t type, Handler handler);
    // The script of a type (empty when none), e.g. to wrap it in another.
    Handler handler(uint16_t type) const;
    void clearScripts();
    void setSilent(bool silent) { silent_ = silent; }
    void setAnswerKeepAlive(bool on) { keepAlive_ = on; }
    // Faults of the line for one type (keep-alives are still answered):
    // Unanswered, the message is logged and never handled; ReplyLost, it is
    // handled (the exchange is done) and the line drops as its reply passes,
    // so the reply never arrives; ReplyLostOnce, the same for the next one only.
    // None clears the type's fault.
    enum class Fault { None, Unanswered, ReplyLost, ReplyLostOnce };
    void setFault(uint16_t type, Fault fault);

    // --- sending to the newest open connection; false when there is none or it fails ---
    bool send(const Message& m, SendOptions o = {});
    bool sendBatch(const std::vector<Message>& list, SendOptions o = {});
    bool sendRaw(const std::string& bytes, SendOptions o = {});
    void dropConnections();

    // --- log ---
    std::vector<Received> received() const;
    size_t receivedCount() const;
    void clearLog();
    std::vector<std::string> errors() const;
    // Generous waits for tests (real time, upper bounds only).
    bool waitForReceived(size_t count, int timeoutMs = 5000) const;
    std::optional<Message> waitForType(uint16_t type, int timeoutMs = 5000) const;
    // Waits until pred(log) holds; pred runs under the server's lock and must not call it.
    bool waitUntil(const std::function<bool(const std::vector<Received>&)>& pred, int timeoutMs = 5000) const;
    size_t countOfType(uint16_t type) const;
    bool waitForConnections(int accepted, int timeoutMs = 5000) const;
    int acceptedCount() const;
    int openCount() const;
    // Optional line sink for the executable (called on server threads).
    void setLogger(std::function<void(const std::string&)> logger);

private:
    struct Conn;
    void acceptLoop();
    void reapFinished();
    void readLoop(std::shared_ptr<Conn> c);
    void handle(const std::shared_ptr<Conn>& c, const Message& m, bool batched);
    bool write(const std::shared_ptr<Conn>& c, const std::string& bytes, SendOptions o);
    bool sendReply(const std::shared_ptr<Conn>& c, const Reply& r);
    std::shared_ptr<Conn> newest() const;
    void log(const std::string& line);
    void error(const std::string& line);

    plat::TcpListener listener_;
    std::atomic<uint16_t> port_{0};
    std::atomic<bool> running_{false};
    std::atomic<bool> silent_{false};
    std::atomic<bool> keepAlive_{true};
    std::thread acceptThread_;

    mutable std::mutex mu_;
    mutable std::condition_variable cv_;
    std::vector<std::shared_ptr<Conn>> conns_;
    std::map<uint16_t, Handler> scripts_;
    std::map<uint16_t, Fault> faults_;
    std::vector<Received> log_;
    std::vector<std::string> errors_;
    int accepted_ = 0;
    std::function<void(const std::string&)> logger_;
};

}  // namespace zrtools
