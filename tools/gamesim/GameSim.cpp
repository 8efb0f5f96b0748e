// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GameSim.h"

#include "ChatLog.h"
#include "DownloadFile.h"
#include "SimRouter.h"

#include <httplib.h>

#include <QElapsedTimer>
#include <QVersionNumber>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

#ifndef _WIN32
#include <sys/socket.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace gamesim {

namespace {

constexpr auto kAddress = "127.0.0.1";
// A browser keeps up to six connections a host alive and opens some ahead of need; each
// holds a worker while it waits.
constexpr size_t kWorkers = 32;
// An idle kept-alive connection holds its worker and delays stop() this long.
constexpr time_t kKeepAliveSeconds = 1;
// Patterns that match any path, line breaks included.
const std::string kAnyPath = "[\\s\\S]*";

// httplib's default sets SO_REUSEPORT, which lets a second server bind a port already served
// and share its connections. A port in use must fail instead.
void exclusivePort(socket_t sock)
{
    int yes = 1;
#ifdef _WIN32
    setsockopt(sock, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<char *>(&yes), sizeof(yes));
#else
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
#endif
}

// httplib before 0.44 percent-decodes every request header value while parsing it.
bool headersArriveDecoded()
{
    static const bool decoded =
        QVersionNumber::fromString(QString::fromLatin1(CPPHTTPLIB_VERSION)) < QVersionNumber(0, 44);
    return decoded;
}

// How a stalled page trickles: a blank this often, so that the browser sees it alive.
constexpr auto kTrickle = std::chrono::milliseconds(200);
// A download goes out in pieces of at most this much, made as they are sent; a paced one in
// pieces of a twentieth of its second, so that its bytes flow rather than jump.
constexpr qint64 kDownloadPiece = 64 * 1024;
constexpr qint64 kPacedPiecesPerSecond = 20;
// How long a paced download sleeps at most before it looks whether the server stops.
constexpr auto kPaceStep = std::chrono::milliseconds(20);

enum class Delivery {
    Whole,
    Stalled,
    Cut
};

Delivery deliveryOf(const World &world, const QByteArray &target)
{
    const auto matches = [&target](const QStringList &prefixes) {
        for (const QString &prefix : prefixes) {
            if (target.startsWith(prefix.toUtf8()))
                return true;
        }
        return false;
    };
    if (matches(world.stalledTargets))
        return Delivery::Stalled;
    return matches(world.cutTargets) ? Delivery::Cut : Delivery::Whole;
}

QByteArray bytes(const std::string &text)
{
    return QByteArray(text.data(), qsizetype(text.size()));
}

// Whether every range asked for lies in a file of `size` bytes. httplib sends a range that runs
// past the end of a streamed body as it stands, its length announced too long.
bool rangesFit(const httplib::Ranges &ranges, qint64 size)
{
    for (const auto &[first, last] : ranges) {
        const bool fits =
            first < 0 ? last > 0 : first < size && (last < 0 || (last >= first && last < size));
        if (!fits)
            return false;
    }
    return true;
}

std::string stdString(const QByteArray &bytes)
{
    return std::string(bytes.constData(), size_t(bytes.size()));
}

} // namespace

struct GameSim::Private {
    mutable std::mutex
        mutex; // guards world, chat, records, log and clock: handlers run on worker threads
    World world;
    ChatLog chat;
    PlayRecords records;
    QList<RecordedRequest> log;
    Clock clock; // none: the seconds of `started`
    QElapsedTimer started;

    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    std::atomic<bool> listenEnded{false};
    quint16 port = 0;
    QString error;

    std::atomic<bool> stopping{false}; // ends the stalled pages' trickle

    void handle(const httplib::Request &in, httplib::Response &out);
    // `how` is Stalled or Cut.
    void deliverBroken(httplib::Response &out, const SimResponse &response, Delivery how);
    void deliverDownload(httplib::Response &out, std::shared_ptr<const DownloadFile> file);
};

void GameSim::Private::handle(const httplib::Request &in, httplib::Response &out)
{
    RecordedRequest request;
    request.method = bytes(in.method);
    request.host = bytes(in.get_header_value("Host"));
    request.target = bytes(in.target);
    request.body = bytes(in.body);
    for (const auto &[name, value] : in.headers)
        request.headers.append({bytes(name), bytes(value)});

    SimResponse response;
    Delivery delivery = Delivery::Whole;
    {
        const std::lock_guard lock(mutex);
        log.append(request);
        delivery = deliveryOf(world, request.target);
        const qint64 elapsed = clock ? clock() : started.elapsed() / 1000;
        response =
            SimRouter(world, chat, records, port, headersArriveDecoded(), elapsed).answer(request);
    }

    out.status = response.status;
    out.set_header("Cache-Control", "no-store");
    for (const auto &[name, value] : response.headers)
        out.set_header(stdString(name).c_str(), stdString(value));
    if (response.download) {
        const qint64 size = response.download->size();
        // An empty file has no range: it goes whole.
        if (out.status == 200 && !in.ranges.empty() && size > 0) {
            if (!rangesFit(in.ranges, size)) {
                out.status = 416;
                out.set_header("Content-Range", "bytes */" + std::to_string(size));
                return;
            }
            out.status = 206; // httplib sends the range, but leaves a status that was set alone
        }
        return deliverDownload(out, response.download);
    }
    if (response.contentType.isEmpty())
        return;
    if (delivery == Delivery::Whole) {
        const QByteArray body = response.bytes();
        return out.set_content(body.constData(), size_t(body.size()),
                               stdString(response.contentType));
    }
    deliverBroken(out, response, delivery);
}

void GameSim::Private::deliverBroken(httplib::Response &out, const SimResponse &response,
                                     Delivery how)
{
    const auto body = std::make_shared<std::string>(stdString(response.bytes()));
    const size_t half = body->size() / 2;
    const std::string type = stdString(response.contentType);
    if (how == Delivery::Cut) {
        // The whole length is announced, half is sent: the browser sees the connection end
        // in the middle of the page.
        out.set_content_provider(body->size(), type.c_str(),
                                 [body, half](size_t offset, size_t, httplib::DataSink &sink) {
                                     if (offset >= half)
                                         return false; // closes the connection
                                     return sink.write(body->data() + offset, half - offset);
                                 });
        return;
    }
    // Chunked, with no end: half the page, then a blank now and then until the browser goes
    // away (a write fails) or the server stops.
    out.set_chunked_content_provider(
        type.c_str(), [this, body, half](size_t offset, httplib::DataSink &sink) {
            if (offset < half)
                return sink.write(body->data(), half);
            for (auto waited = std::chrono::milliseconds(0); waited < kTrickle;
                 waited += std::chrono::milliseconds(20)) {
                if (stopping)
                    return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            return sink.write(" ", 1);
        });
}

void GameSim::Private::deliverDownload(httplib::Response &out,
                                       std::shared_ptr<const DownloadFile> file)
{
    const char *type = "application/octet-stream";
    if (file->size() == 0) // httplib keeps no provider for an empty body
        return out.set_content("", 0, type);
    struct Pace {
        std::chrono::steady_clock::time_point start;
        qint64 first = -1; // the offset it began at: 0, or where a range starts
        QByteArray piece;
    };
    const auto pace = std::make_shared<Pace>();
    out.set_content_provider(
        size_t(file->size()), type,
        [this, file, pace](size_t at, size_t left, httplib::DataSink &sink) {
            const qint64 offset = qint64(at);
            qint64 length = qMin(qint64(left), kDownloadPiece);
            if (file->failAt() >= 0) {
                if (offset >= file->failAt())
                    return false; // closes the connection in the middle of the file
                length = qMin(length, file->failAt() - offset);
            }
            if (pace->first < 0) {
                pace->first = offset;
                pace->start = std::chrono::steady_clock::now();
            }
            const qint64 rate = file->bytesPerSecond();
            if (rate > 0) {
                // Never ahead of the rate: the piece leaves once the time for it has come.
                length = qMin(length, qMax(qint64(1), rate / kPacedPiecesPerSecond));
                const auto due =
                    pace->start + std::chrono::nanoseconds(qint64(
                                      double(offset - pace->first + length) * 1e9 / double(rate)));
                for (auto now = std::chrono::steady_clock::now(); now < due && !stopping;
                     now = std::chrono::steady_clock::now())
                    std::this_thread::sleep_for(
                        std::min<std::chrono::steady_clock::duration>(due - now, kPaceStep));
            }
            if (stopping)
                return false;
            pace->piece.resize(length);
            file->fill(offset, pace->piece.data(), length);
            return sink.write(pace->piece.constData(), size_t(length));
        });
}

GameSim::GameSim(World world) : d(std::make_unique<Private>())
{
    d->world = std::move(world);
    d->chat.sayPresetLines(d->world.presetChatLines);
    for (const HistoryLine &line : d->world.chatHistory)
        d->chat.say(line.speaker, line.text);
}

GameSim::~GameSim()
{
    stop();
}

bool GameSim::start(quint16 port)
{
    if (d->server) {
        d->error = u"already serving on port %1"_s.arg(d->port);
        return false;
    }
    auto server = std::make_unique<httplib::Server>();
    server->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    server->set_socket_options(exclusivePort);
    server->set_keep_alive_timeout(kKeepAliveSeconds);
    // Small answers go out at once instead of waiting on the client's delayed acknowledgement.
    server->set_tcp_nodelay(true);
    const auto handler = [this](const httplib::Request &in, httplib::Response &out) {
        d->handle(in, out);
    };
    server->Get(kAnyPath, handler);
    server->Post(kAnyPath, handler);
    server->Put(kAnyPath, handler);
    server->Patch(kAnyPath, handler);
    server->Delete(kAnyPath, handler);
    server->Options(kAnyPath, handler);

    const int bound = port == 0 ? server->bind_to_any_port(kAddress)
                                : (server->bind_to_port(kAddress, port) ? int(port) : -1);
    if (bound <= 0) {
        d->error = port == 0 ? u"cannot listen on 127.0.0.1"_s
                             : u"cannot listen on 127.0.0.1:%1 (in use?)"_s.arg(port);
        return false;
    }
    d->port = quint16(bound);
    d->server = std::move(server);
    d->listenEnded = false;
    d->stopping = false;
    {
        const std::lock_guard lock(d->mutex);
        d->started.start();
    }
    d->thread = std::thread([this] {
        d->server->listen_after_bind();
        d->listenEnded = true;
    });
    // stop() is lost on a server that has not begun to listen: wait for it, briefly.
    while (!d->server->is_running() && !d->listenEnded)
        std::this_thread::yield();
    if (!d->server->is_running()) {
        d->thread.join();
        d->server.reset();
        d->port = 0;
        d->error = u"the server stopped at once"_s;
        return false;
    }
    d->error.clear();
    return true;
}

void GameSim::stop()
{
    if (!d->server)
        return;
    d->stopping = true;
    d->server->stop();
    d->thread.join();
    d->server.reset();
    d->port = 0;
}

QString GameSim::error() const
{
    return d->error;
}

quint16 GameSim::port() const
{
    return d->port;
}

QString GameSim::domain() const
{
    return u"localhost:%1"_s.arg(d->port);
}

QString GameSim::cityUrl(const QString &label) const
{
    return siteUrl(label) + u'/';
}

QString GameSim::siteUrl(const QString &label) const
{
    return u"http://%1.%2"_s.arg(label, domain());
}

QList<RecordedRequest> GameSim::requests() const
{
    const std::lock_guard lock(d->mutex);
    return d->log;
}

void GameSim::clearRequests()
{
    const std::lock_guard lock(d->mutex);
    d->log.clear();
}

void GameSim::say(const QString &nick, const QString &text)
{
    if (text.trimmed().isEmpty())
        return;
    const std::lock_guard lock(d->mutex);
    d->chat.say(nick, text);
}

QStringList GameSim::chatMessages() const
{
    const std::lock_guard lock(d->mutex);
    return d->chat.messages();
}

QList<ChatLine> GameSim::chatLines() const
{
    const std::lock_guard lock(d->mutex);
    return d->chat.lines();
}

QList<FightClick> GameSim::fightClicks() const
{
    const std::lock_guard lock(d->mutex);
    return d->records.fightClicks;
}

QList<QString> GameSim::fightSubmissions() const
{
    const std::lock_guard lock(d->mutex);
    return d->records.fightSubmissions;
}

QList<MagicUse> GameSim::magicUses() const
{
    const std::lock_guard lock(d->mutex);
    return d->records.magicUses;
}

QList<Attack> GameSim::attacks() const
{
    const std::lock_guard lock(d->mutex);
    return d->records.attacks;
}

void GameSim::clearRecords()
{
    const std::lock_guard lock(d->mutex);
    d->records = PlayRecords();
}

void GameSim::setClock(Clock secondsSinceStart)
{
    const std::lock_guard lock(d->mutex);
    d->clock = std::move(secondsSinceStart);
}

World GameSim::world() const
{
    const std::lock_guard lock(d->mutex);
    return d->world;
}

void GameSim::setWorld(const World &world)
{
    const std::lock_guard lock(d->mutex);
    d->world = world;
}

} // namespace gamesim
