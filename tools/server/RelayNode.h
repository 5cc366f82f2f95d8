// The local game server's UDP side: one race relay node on loopback.
//
//   zrtools::RelayNode node;
//   node.start();                         // 127.0.0.1, ephemeral port
//   node.setEcho(true);                   // send every datagram back to its sender
//   node.onDatagram([](const std::string& d) { return std::vector<std::string>{reply}; });
//   node.waitForDatagrams(1);  node.received()[0].messages[0].type == Common::ZRC_NODE_LOGIN
//   node.sendToLast(zrtools::encode(msg));
//
// Every datagram is logged with its bytes and the messages it holds. Replies go to the
// datagram's sender; setSilent(true) stops all replies. Thread-safe.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/io/Socket.h"
#include "tools/server/WireMessage.h"

namespace zrtools {

struct Datagram {
    std::string bytes;
    std::vector<Message> messages;  // whole messages found in the bytes
};

using DatagramHandler = std::function<std::vector<std::string>(const std::string& datagram)>;

class RelayNode {
public:
    RelayNode() = default;
    ~RelayNode();
    RelayNode(const RelayNode&) = delete;
    RelayNode& operator=(const RelayNode&) = delete;

    bool start(uint16_t port = 0, const std::string& host = "127.0.0.1");
    void stop();
    uint16_t port() const { return port_.load(); }

    void setEcho(bool on) { echo_ = on; }
    void setSilent(bool on) { silent_ = on; }
    // Adds a handler; every handler sees every datagram, in the order added.
    void onDatagram(DatagramHandler handler);
    // To the sender of the last datagram; false before any datagram arrived.
    bool sendToLast(const std::string& bytes);

    std::vector<Datagram> received() const;
    size_t receivedCount() const;
    void clearLog();
    bool waitForDatagrams(size_t count, int timeoutMs = 5000) const;
    void setLogger(std::function<void(const std::string&)> logger);

private:
    void loop();

    plat::UdpSocket socket_;
    std::atomic<uint16_t> port_{0};
    std::atomic<bool> running_{false};
    std::atomic<bool> echo_{false};
    std::atomic<bool> silent_{false};
    std::thread thread_;
    mutable std::mutex mu_;
    mutable std::condition_variable cv_;
    std::vector<DatagramHandler> handlers_;
    std::vector<Datagram> log_;
    bool haveLast_ = false;
    plat::SockAddress last_;
    std::function<void(const std::string&)> logger_;
};

}  // namespace zrtools
