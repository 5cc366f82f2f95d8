/*
 * Receives UDP datagrams on one background thread, logs them and answers their senders. For each
 * datagram, loop decodes the messages, stores the log entry and sender under mu_, wakes waiting
 * callers, then runs the logger, the echo and the handlers in that order. The public methods may
 * be called from other threads: mu_ guards the log, last sender, handlers and logger, while the
 * flags and port are atomic.
 */
#include "tools/server/RelayNode.h"

#include <chrono>

namespace zrtools {

// Destroying a std::thread that is still joinable ends the program, so the thread is joined here
// first.
RelayNode::~RelayNode() {
    stop();
}

bool RelayNode::start(uint16_t port, const std::string& host) {
    // A second start keeps the existing socket and ignores the new host and port.
    if (running_) return true;
    if (!socket_.bind(host, port)) return false;
    port_ = socket_.localPort();
    // Set before the thread exists, since loop would otherwise see false and return at once.
    running_ = true;
    thread_ = std::thread([this] { loop(); });
    return true;
}

void RelayNode::stop() {
    // The exchange lets one caller do the join and the close. Handlers and the logger run on the
    // joined thread, so they must not call stop.
    if (!running_.exchange(false)) return;
    if (thread_.joinable()) thread_.join();
    socket_.close();
}

void RelayNode::loop() {
    // Larger than the largest UDP payload over IPv4, 65507 bytes, so such datagrams are not cut
    // off.
    std::vector<char> buf(65536);
    while (running_) {
        // The 100 ms limit is what lets stop be noticed while no traffic comes in.
        if (socket_.pollRead(100) != 1) continue;
        plat::SockAddress from;
        long n = socket_.receiveFrom(buf.data(), buf.size(), &from);
        if (n < 0) continue;
        Datagram d;
        d.bytes.assign(buf.data(), static_cast<size_t>(n));
        d.messages = decodeAll(d.bytes);
        // The settings in force when the datagram is logged decide its replies.
        bool silent = silent_;
        bool echo = echo_;
        std::vector<DatagramHandler> handlers;
        std::function<void(const std::string&)> logger;
        {
            std::lock_guard lk(mu_);
            log_.push_back(d);
            last_ = from;
            haveLast_ = true;
            // Copied so that handlers and the logger run without mu_ and may call methods such as
            // onDatagram or sendToLast, which lock it.
            handlers = handlers_;
            logger = logger_;
        }
        // Waiters wake before any reply is sent, so a returned waitForDatagrams does not mean the
        // answer has gone out.
        cv_.notify_all();
        if (logger) {
            std::string line =
                "udp " + std::to_string(port()) + ": datagram of " + std::to_string(n) + " bytes";
            for (const auto& m : d.messages)
                line += ", type=" + std::to_string(m.type) + " da1=" + std::to_string(m.da1);
            logger(line);
        }
        // A silent node does not run its handlers at all, yet it has logged the datagram.
        if (silent) continue;
        if (echo) socket_.sendTo(d.bytes.data(), d.bytes.size(), from);
        for (const auto& h : handlers)
            for (const auto& r : h(d.bytes)) socket_.sendTo(r.data(), r.size(), from);
    }
}

void RelayNode::onDatagram(DatagramHandler handler) {
    std::lock_guard lk(mu_);
    handlers_.push_back(std::move(handler));
}

bool RelayNode::sendToLast(const std::string& bytes) {
    plat::SockAddress to;
    {
        std::lock_guard lk(mu_);
        if (!haveLast_) return false;
        to = last_;
    }
    return socket_.sendTo(bytes.data(), bytes.size(), to) == static_cast<long>(bytes.size());
}

std::vector<Datagram> RelayNode::received() const {
    std::lock_guard lk(mu_);
    return log_;
}

size_t RelayNode::receivedCount() const {
    std::lock_guard lk(mu_);
    return log_.size();
}

// The last sender is kept, so sendToLast still works after this.
void RelayNode::clearLog() {
    std::lock_guard lk(mu_);
    log_.clear();
}

// Counts what the log holds, not new arrivals: with 2 entries logged, waiting for 2 returns true
// at once. False means the time ran out.
bool RelayNode::waitForDatagrams(size_t count, int timeoutMs) const {
    std::unique_lock lk(mu_);
    return cv_.wait_for(lk, std::chrono::milliseconds(timeoutMs), [&] { return log_.size() >= count; });
}

void RelayNode::setLogger(std::function<void(const std::string&)> logger) {
    std::lock_guard lk(mu_);
    logger_ = std::move(logger);
}

}  // namespace zrtools
