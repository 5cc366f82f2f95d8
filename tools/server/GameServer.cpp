/*
 * Runs a TCP server that answers each message type with the handler set for it and records what it
 * receives. One thread accepts clients, and each connection has a reader thread that cuts the
 * stream into messages, logs them, calls the handler and writes the reply. Pushed messages take
 * another way: they go from the calling thread to the newest open connection. mu_ guards the
 * connections, handlers, faults, log and errors, while each connection's writeMu keeps one write's
 * bytes together. The wait methods sleep on cv_, which is signalled when a message, connection or
 * error is recorded.
 */
#include "tools/server/GameServer.h"

#include <chrono>

#include "core/CommonMessages.h"

namespace zrtools {

namespace C = Common;

// open turns false as soon as nothing more should be written, while the reader may still be
// running. finished is set by the reader as its last act and tells reapFinished() that a join will
// not block for long.
struct GameServer::Conn {
    int id = 0;
    plat::TcpSocket socket;
    std::mutex writeMu;
    std::atomic<bool> open{true};
    std::atomic<bool> finished{false};
    std::thread reader;
};

GameServer::GameServer() = default;
GameServer::~GameServer() {
    // Destroying a std::thread that is still joinable ends the program, so the threads are joined
    // first.
    stop();
}

bool GameServer::start(uint16_t port, const std::string& host) {
    // A second start changes nothing, even with another port or host.
    if (running_) return true;
    if (!listener_.listen(host, port)) {
        error("listen: " + plat::socketError());
        return false;
    }
    port_ = listener_.port();
    // Set before the thread starts, since acceptLoop() would otherwise see false and return at
    // once.
    running_ = true;
    acceptThread_ = std::thread([this] { acceptLoop(); });
    return true;
}

// The exchange lets one caller through. The accept thread is joined first, so no connection can be
// added once the list is taken. A handler or logger must not call this from a server thread,
// because a thread cannot join itself. Handlers, log and the accepted count survive, so a later
// start() goes on with them.
void GameServer::stop() {
    if (!running_.exchange(false)) return;
    listener_.shutdown();
    if (acceptThread_.joinable()) acceptThread_.join();
    listener_.close();
    std::vector<std::shared_ptr<Conn>> conns;
    {
        std::lock_guard lk(mu_);
        // Taken out under the lock but joined outside it: a reader needs mu_ to log its last
        // lines, and joining with the lock held would deadlock.
        conns.swap(conns_);
    }
    // All sockets are shut down before the first join, which ends the reads the threads are
    // blocked in.
    for (auto& c : conns) c->socket.shutdown();
    for (auto& c : conns)
        if (c->reader.joinable()) c->reader.join();
    cv_.notify_all();
}

void GameServer::acceptLoop() {
    while (running_) {
        reapFinished();
        plat::TcpSocket s = listener_.accept(200);
        // Without a new client the loop goes round again, which also lets it see running_ and
        // clear away finished readers.
        if (!s.isOpen()) continue;
        s.setNoDelay(true);  // so split writes leave as separate segments
        auto c = std::make_shared<Conn>();
        c->socket = std::move(s);
        {
            std::lock_guard lk(mu_);
            // A client that arrives while stop() is under way is let go without a reader.
            if (!running_) break;
            c->id = ++accepted_;
            conns_.push_back(c);
            // The thread starts under the lock, so stop() always sees it joinable.
            c->reader = std::thread([this, c] { readLoop(c); });
        }
        cv_.notify_all();
        log("connection " + std::to_string(c->id) + " accepted");
    }
}

void GameServer::reapFinished() {
    std::vector<std::shared_ptr<Conn>> done;
    {
        std::lock_guard lk(mu_);
        for (auto it = conns_.begin(); it != conns_.end();) {
            if ((*it)->finished) {
                done.push_back(*it);
                it = conns_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Joined after the lock is released, so the handlers and waiters are not held up.
    for (auto& c : done) c->reader.join();
}

// Holds its own reference to the connection, which stays alive even after it has left conns_.
void GameServer::readLoop(std::shared_ptr<Conn> c) {
    for (;;) {
        uint8_t head[kHeadSize];
        // A failed read of the head counts as the normal end of a connection; only a payload cut
        // short is recorded as an error.
        if (!c->socket.readExact(head, kHeadSize)) break;
        Message m;
        uint16_t len = readHead(head, m);
        m.payload.resize(len);
        if (len && !c->socket.readExact(m.payload.data(), len)) {
            error("connection " + std::to_string(c->id) + ": payload cut short");
            break;
        }
        // A batch is opened and its messages are handled in order. The wrapper itself is not
        // logged, so a batch of three raises receivedCount() by three. A batch that cannot be
        // opened ends the connection before any of its messages is handled.
        if (m.type == C::ZRC_MAIN_BZIP2) {
            std::string err;
            auto inner = openBatch(m.payload, &err);
            if (!err.empty()) {
                error("connection " + std::to_string(c->id) + ": bad batch: " + err);
                break;
            }
            for (const auto& x : inner) handle(c, x, true);
        } else {
            handle(c, m, false);
        }
        // A reply may have dropped the connection. Within a batch the remaining messages are still
        // logged and handled, but write() refuses their replies.
        if (!c->open) break;
    }
    c->open = false;
    c->socket.shutdown();
    cv_.notify_all();
    log("connection " + std::to_string(c->id) + " closed");
    // Must stay last: once it is set, the accept thread may join this one.
    c->finished = true;
}

void GameServer::handle(const std::shared_ptr<Conn>& c, const Message& m, bool batched) {
    // The settings in force when the message is logged decide its reply.
    bool silent = silent_;
    bool keepAlive = keepAlive_;
    Handler h;
    Fault fault = Fault::None;
    {
        std::lock_guard lk(mu_);
        log_.push_back({m, batched, c->id});
        auto it = scripts_.find(m.type);
        // The handler is copied and later called without mu_, so it may use the server's own
        // methods, and it can be replaced while it runs. Two connections can be inside the same
        // handler at once.
        if (it != scripts_.end()) h = it->second;
        if (auto f = faults_.find(m.type); f != faults_.end()) {
            fault = f->second;
            // Removed while still under the lock, so just one message meets this fault. The first
            // request does its work and loses the line; the same request after a reconnect is
            // answered normally.
            if (fault == Fault::ReplyLostOnce) faults_.erase(f);
        }
    }
    cv_.notify_all();
    log("recv type=" + std::to_string(m.type) + " da1=" + std::to_string(m.da1) + " data=" +
        std::to_string(m.data) + " len=" + std::to_string(m.payload.size()) + (batched ? " (batch)" : ""));
    // The race's frame-rate report is logged whole: it is read from the log.
    if (m.type == C::ZRC_RACE_FPS) log("race fps " + m.payload);
    // The message is in the log, but its handler does not run, so no state changes.
    if (silent || fault == Fault::Unanswered) return;
    if (fault == Fault::ReplyLost || fault == Fault::ReplyLostOnce) {
        // The handler runs for its effects and its reply is thrown away.
        if (h) h(m, c->id);
        log("type=" + std::to_string(m.type) + " done, line dropped before its reply");
        sendReply(c, Reply::dropConnection());
        return;
    }
    if (h) {
        // A handler set for the keep-alive type takes precedence over the built-in answer below.
        sendReply(c, h(m, c->id));
    } else if (m.type == C::ZRC_LIFT_MARK && keepAlive) {
        Message answer;
        answer.type = C::ZRS_LIFT_MARK;
        answer.da1 = m.da1;  // a test's numbered keep-alive comes back as its marker
        write(c, encode(answer), {});
    }
}

bool GameServer::sendReply(const std::shared_ptr<Conn>& c, const Reply& r) {
    bool ok = true;
    if (!r.messages.empty()) {
        if (r.batch) {
            Message batch;
            std::string err;
            if (!makeBatch(r.messages, batch, &err)) {
                error(err);
                return false;
            }
            ok = write(c, encode(batch), r.options);
        } else {
            // All messages go out in one write, so a push from another thread cannot land between
            // them.
            ok = write(c, encodeAll(r.messages), r.options);
        }
    }
    // The drop follows the write, so a reply can send its messages and then end the connection.
    if (r.drop) {
        c->open = false;
        c->socket.shutdown();
    }
    return ok;
}

bool GameServer::write(const std::shared_ptr<Conn>& c, const std::string& bytes, SendOptions o) {
    // newest() gives null when no connection is open; that is a plain false here, with no error
    // recorded.
    if (!c || !c->open) return false;
    std::lock_guard lk(c->writeMu);
    // The sleep holds writeMu, so later writes to this connection wait behind a delayed one and
    // the order is kept.
    if (o.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(o.delayMs));
    // With a chunk of 4, ten bytes leave as 4, 4 and 2, with the pause between pieces but not
    // after the last. A chunk of 0 means one piece. Empty input skips the loop, so a step of 0
    // does no harm.
    size_t step = o.chunk ? o.chunk : bytes.size();
    for (size_t at = 0; at < bytes.size(); at += step) {
        size_t n = std::min(step, bytes.size() - at);
        if (!c->socket.writeAll(bytes.data() + at, n)) {
            error("connection " + std::to_string(c->id) + ": write failed: " + plat::socketError());
            return false;
        }
        if (o.pauseMs > 0 && at + n < bytes.size())
            std::this_thread::sleep_for(std::chrono::milliseconds(o.pauseMs));
    }
    return true;
}

std::shared_ptr<GameServer::Conn> GameServer::newest() const {
    std::lock_guard lk(mu_);
    for (auto it = conns_.rbegin(); it != conns_.rend(); ++it)
        if ((*it)->open) return *it;
    return nullptr;
}

bool GameServer::send(const Message& m, SendOptions o) {
    std::string bytes = encode(m);
    if (bytes.empty()) {
        error("message too long");
        return false;
    }
    return write(newest(), bytes, o);
}

bool GameServer::sendBatch(const std::vector<Message>& list, SendOptions o) {
    Message batch;
    std::string err;
    if (!makeBatch(list, batch, &err)) {
        error(err);
        return false;
    }
    return write(newest(), encode(batch), o);
}

// The bytes leave as given, with no head added and no length checked.
bool GameServer::sendRaw(const std::string& bytes, SendOptions o) {
    return write(newest(), bytes, o);
}

void GameServer::setFault(uint16_t type, Fault fault) {
    std::lock_guard lk(mu_);
    if (fault == Fault::None)
        faults_.erase(type);
    else
        faults_[type] = fault;
}

// Only marks and shuts down. The readers then end by themselves and the accept thread joins them,
// while openCount() falls at once.
void GameServer::dropConnections() {
    std::lock_guard lk(mu_);
    for (auto& c : conns_) {
        c->open = false;
        c->socket.shutdown();
    }
}

void GameServer::onMessage(uint16_t type, Reply reply) {
    onMessage(type, Handler([reply](const Message&, int) { return reply; }));
}

void GameServer::onMessage(uint16_t type, Handler handler) {
    std::lock_guard lk(mu_);
    scripts_[type] = std::move(handler);
}

// Gives an empty handler for a type without one, so test it before calling.
Handler GameServer::handler(uint16_t type) const {
    std::lock_guard lk(mu_);
    auto it = scripts_.find(type);
    return it != scripts_.end() ? it->second : Handler{};
}

// The faults stay in force, and a handler already running finishes.
void GameServer::clearScripts() {
    std::lock_guard lk(mu_);
    scripts_.clear();
}

std::vector<Received> GameServer::received() const {
    std::lock_guard lk(mu_);
    return log_;
}

size_t GameServer::receivedCount() const {
    std::lock_guard lk(mu_);
    return log_.size();
}

void GameServer::clearLog() {
    std::lock_guard lk(mu_);
    log_.clear();
    errors_.clear();
}

std::vector<std::string> GameServer::errors() const {
    std::lock_guard lk(mu_);
    return errors_;
}

// count is the size of the whole log, not the number of new messages: with 3 logged, ask for 4 to
// wait for one more.
bool GameServer::waitForReceived(size_t count, int timeoutMs) const {
    std::unique_lock lk(mu_);
    return cv_.wait_for(lk, std::chrono::milliseconds(timeoutMs), [&] { return log_.size() >= count; });
}

// Returns the oldest match, which may have been logged before the call; after a timeout the result
// is empty.
std::optional<Message> GameServer::waitForType(uint16_t type, int timeoutMs) const {
    std::unique_lock lk(mu_);
    std::optional<Message> found;
    cv_.wait_for(lk, std::chrono::milliseconds(timeoutMs), [&] {
        for (const auto& r : log_)
            if (r.message.type == type) {
                found = r.message;
                return true;
            }
        return false;
    });
    return found;
}

// pred runs with mu_ held, so it must judge by the list it is given; a call to received() or
// countOfType() from inside it would deadlock.
bool GameServer::waitUntil(const std::function<bool(const std::vector<Received>&)>& pred,
                           int timeoutMs) const {
    std::unique_lock lk(mu_);
    return cv_.wait_for(lk, std::chrono::milliseconds(timeoutMs), [&] { return pred(log_); });
}

size_t GameServer::countOfType(uint16_t type) const {
    std::lock_guard lk(mu_);
    size_t n = 0;
    for (const auto& r : log_) n += r.message.type == type ? 1 : 0;
    return n;
}

// Counts connections ever accepted, including those closed since.
bool GameServer::waitForConnections(int accepted, int timeoutMs) const {
    std::unique_lock lk(mu_);
    return cv_.wait_for(lk, std::chrono::milliseconds(timeoutMs), [&] { return accepted_ >= accepted; });
}

int GameServer::acceptedCount() const {
    std::lock_guard lk(mu_);
    return accepted_;
}

int GameServer::openCount() const {
    std::lock_guard lk(mu_);
    int n = 0;
    // conns_ can still hold closed connections that have not been joined yet.
    for (auto& c : conns_) n += c->open ? 1 : 0;
    return n;
}

void GameServer::setLogger(std::function<void(const std::string&)> logger) {
    std::lock_guard lk(mu_);
    logger_ = std::move(logger);
}

// The logger is called on a copy and without mu_, so it may use the server. Callers must not hold
// mu_ either. Several threads can be in the logger at once.
void GameServer::log(const std::string& line) {
    std::function<void(const std::string&)> f;
    {
        std::lock_guard lk(mu_);
        f = logger_;
    }
    if (f) f("tcp: " + line);
}

void GameServer::error(const std::string& line) {
    {
        std::lock_guard lk(mu_);
        errors_.push_back(line);
    }
    cv_.notify_all();
    log("error: " + line);
}

}  // namespace zrtools
