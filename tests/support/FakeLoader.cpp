// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/FakeLoader.h"

#include "browser/DomError.h"
#include "support/FakeBrowser.h"
#include "support/FakeUrl.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Frames nested deeper than this are not loaded: a frameset that names itself would never end.
constexpr int kMaxFrameDepth = 8;

FakeRequest get(const QString &url)
{
    return FakeRequest{QByteArrayLiteral("GET"), url, {}, {}};
}

bool startsWith(const QList<int> &path, const QList<int> &prefix)
{
    return path.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), path.begin());
}

} // namespace

FakeLoader::FakeLoader(FakeBrowser &browser, FakeWeb &web, FakeTaskQueue &queue)
    : m_browser(browser), m_web(web), m_queue(queue)
{}

FakeLoader::~FakeLoader() = default;

void FakeLoader::watchField(const QString &urlFragment, const FrameRef &frame, const QString &form,
                            const QString &field)
{
    m_watches.insert_or_assign(urlFragment, Watch{frame, form, field});
}

void FakeLoader::schedule(quint64 id)
{
    m_queue.push(FakeTaskQueue::Task{id, [this, id] { advanceLoad(id); }});
}

FakeDocument *FakeLoader::resolveFrame(const FrameRef &frame, SlotPath *path, QString *error) const
{
    if (!m_top) {
        *error = DomError::notLoaded(frame);
        return nullptr;
    }
    int index = 0;
    switch (frame.kind()) {
    case FrameRef::Kind::Top:
        path->clear();
        return m_top.get();
    case FrameRef::Kind::Index:
        index = frame.frameIndex();
        break;
    case FrameRef::Kind::Name:
        index = m_top->frameIndex(frame.name());
        break;
    }
    if (index < 0 || index >= m_top->frameCount()) {
        *error = DomError::frameMissing(frame);
        return nullptr;
    }
    *path = SlotPath{index};
    FakeDocument *document = m_top->frame(index);
    if (!document)
        *error = DomError::notLoaded(frame);
    return document;
}

std::optional<FakeLoader::Slot> FakeLoader::slot(const SlotPath &path)
{
    Slot found{&m_top, &m_topLoad};
    for (int index : path) {
        FakeDocument *parent = found.document->get();
        if (!parent || index < 0 || index >= parent->frameCount())
            return std::nullopt;
        FakeDocument::Frame &frame = parent->m_frames[std::size_t(index)];
        found = Slot{&frame.document, &frame.load};
    }
    return found;
}

bool FakeLoader::owns(quint64 load, const SlotPath &path)
{
    const std::optional<Slot> found = slot(path);
    return found && *found->load == load;
}

std::optional<FakeLoader::SlotPath> FakeLoader::pathOf(const FakeDocument &document) const
{
    struct Search {
        const FakeDocument *wanted;
        SlotPath path;
        bool find(const FakeDocument &at)
        {
            if (&at == wanted)
                return true;
            for (int i = 0; i < at.frameCount(); ++i) {
                path.append(i);
                if (at.frame(i) && find(*at.frame(i)))
                    return true;
                path.removeLast();
            }
            return false;
        }
    };
    Search search{&document, {}};
    if (m_top && search.find(*m_top))
        return search.path;
    return std::nullopt;
}

void FakeLoader::showPage(const QString &url, const FakePage &page)
{
    dropLoads({});
    m_top = std::make_unique<FakeDocument>(&m_browser, FakeUrl::resolve(QString(), url), page);
    m_topLoad = 0;
    placeFrames(*m_top, 1);
}

void FakeLoader::placeFrames(FakeDocument &document, int depth)
{
    if (depth > kMaxFrameDepth)
        return;
    for (FakeDocument::Frame &frame : document.m_frames) {
        const QString url = FakeUrl::resolve(document.url(), frame.src);
        frame.document = std::make_unique<FakeDocument>(&m_browser, url, m_web.page(url));
        placeFrames(*frame.document, depth + 1);
    }
}

void FakeLoader::startLoad(const SlotPath &path, const FakeRequest &request)
{
    const std::optional<Slot> target = slot(path);
    if (!target)
        return;
    dropLoads(path);
    const quint64 id = m_nextLoad++;
    *target->load = id;
    // An older load inside this frame stops too, as a real one is aborted by the navigation.
    if (FakeDocument *document = target->document->get())
        claimFrames(*document, id);
    Load &load = m_loads[id];
    load.root = path;
    load.steps.push_back(beforeStep(id, path, request));
    schedule(id);
}

void FakeLoader::claimFrames(FakeDocument &document, quint64 load)
{
    for (FakeDocument::Frame &frame : document.m_frames) {
        frame.load = load;
        if (frame.document)
            claimFrames(*frame.document, load);
    }
}

void FakeLoader::dropLoads(const SlotPath &path)
{
    std::erase_if(m_loads,
                  [&path](const auto &entry) { return startsWith(entry.second.root, path); });
    m_queue.dropLoads([this](quint64 load) { return !m_loads.contains(load); });
}

void FakeLoader::advanceLoad(quint64 id)
{
    auto found = m_loads.find(id);
    if (found == m_loads.end())
        return;
    if (found->second.steps.empty()) {
        m_loads.erase(found);
        return;
    }
    Step step = std::move(found->second.steps.front());
    found->second.steps.pop_front();
    if (step.last)
        m_loads.erase(found);
    // The step may stop the load or start others: look it up again afterwards.
    step.run();
    found = m_loads.find(id);
    if (found == m_loads.end())
        return;
    if (found->second.steps.empty())
        m_loads.erase(found);
    else
        schedule(id);
}

void FakeLoader::pushSteps(quint64 id, std::vector<Step> steps)
{
    const auto found = m_loads.find(id);
    if (found == m_loads.end())
        return;
    std::deque<Step> &queue = found->second.steps;
    queue.insert(queue.begin(), std::make_move_iterator(steps.begin()),
                 std::make_move_iterator(steps.end()));
}

FakeLoader::Step FakeLoader::beforeStep(quint64 id, const SlotPath &path,
                                        const FakeRequest &request)
{
    return Step{[this, id, path, request] {
        if (!owns(id, path))
            return;
        bool cancel = false;
        Q_EMIT m_browser.beforeNavigate(request.url, &cancel);
        if (cancel || !owns(id, path))
            return;
        std::vector<Step> next;
        next.push_back(Step{[this, id, path, request] { commit(id, path, request); }});
        pushSteps(id, std::move(next));
    }};
}

void FakeLoader::commit(quint64 id, const SlotPath &path, const FakeRequest &request)
{
    const std::optional<Slot> target = slot(path);
    if (!target || *target->load != id)
        return;
    m_web.record(request);
    auto document =
        std::make_unique<FakeDocument>(&m_browser, request.url, m_web.page(request.url));
    for (FakeDocument::Frame &frame : document->m_frames)
        frame.load = id;
    FakeDocument *committed = document.get();
    *target->document = std::move(document);

    const bool top = path.isEmpty();
    const auto load = m_loads.find(id);
    const bool root = load != m_loads.end() && load->second.root == path;
    const int frames = path.size() < kMaxFrameDepth ? committed->frameCount() : 0;
    const auto progress = [this, id](int value) {
        return Step{[this, id, value] {
            if (owns(id, {}))
                Q_EMIT m_browser.progressChanged(value, 100);
        }};
    };

    std::vector<Step> next;
    if (top) {
        next.push_back(Step{[this, id] {
            if (owns(id, {}))
                Q_EMIT m_browser.titleChanged(m_top->title());
        }});
        next.push_back(progress(100 / (frames + 1)));
    }
    for (int i = 0; i < frames; ++i) {
        next.push_back(
            beforeStep(id, path + SlotPath{i},
                       get(FakeUrl::resolve(committed->url(), committed->frameSource(i)))));
        if (top)
            next.push_back(progress(100 * (i + 2) / (frames + 1)));
    }
    next.push_back(Step{[this, id, path] { fetchImages(id, path); }});
    const QString url = request.url;
    next.push_back(Step{[this, id, path, url] {
                            if (owns(id, path))
                                Q_EMIT m_browser.documentComplete(url);
                        },
                        root && !top});
    if (top)
        next.push_back(Step{[this] { Q_EMIT m_browser.progressChanged(-1, 100); }, root});
    pushSteps(id, std::move(next));
    reportWatchedFields(path, url);
    Q_EMIT m_browser.navigateComplete(url);
}

void FakeLoader::reportWatchedFields(const SlotPath &committed, const QString &url)
{
    for (const auto &[fragment, watch] : m_watches) {
        if (url.contains(fragment))
            Q_EMIT m_browser.fieldAtCommit(url, fragment, watchedValue(watch, committed.isEmpty()));
    }
}

DomResult<QString> FakeLoader::watchedValue(const Watch &watch, bool topCommitted) const
{
    const FrameRef &frame = watch.frame;
    // A top page just committed has no frames and no forms yet.
    if (topCommitted) {
        return DomResult<QString>::failure(frame.kind() == FrameRef::Kind::Top
                                               ? DomError::formMissing(frame, watch.form)
                                               : DomError::frameMissing(frame));
    }
    SlotPath path;
    QString error;
    FakeDocument *document = resolveFrame(frame, &path, &error);
    if (!document)
        return DomResult<QString>::failure(error);
    if (!document->form(watch.form))
        return DomResult<QString>::failure(DomError::formMissing(frame, watch.form));
    const FakeElement *field = document->field(watch.form, watch.field);
    if (!field)
        return DomResult<QString>::failure(DomError::fieldMissing(frame, watch.form, watch.field));
    return DomResult<QString>::success(field->value);
}

void FakeLoader::fetchImages(quint64 id, const SlotPath &path)
{
    if (!m_pictures || !owns(id, path))
        return;
    const FakeDocument *document = slot(path)->document->get();
    if (!document)
        return;
    for (const QString &image : document->images())
        m_web.record(get(FakeUrl::resolve(document->url(), image)));
}

void FakeLoader::submit(const FakeDocument &document, const SlotPath &path, int form, int clicked)
{
    const FakeForm &submitted = document.forms()[form];
    QByteArray query;
    for (int i = 0; i < submitted.elements.size(); ++i) {
        const FakeElement &element = submitted.elements[i];
        const bool button = element.type == u"submit"_s || element.type == u"button"_s;
        if (element.name.isEmpty() || (button && i != clicked))
            continue;
        if (!query.isEmpty())
            query += '&';
        query += FakeUrl::formEncode(element.name) + '=' + FakeUrl::formEncode(element.value);
    }
    const QString action =
        FakeUrl::withoutQuery(FakeUrl::resolve(document.url(), submitted.action));
    startLoad(path, get(action + u'?' + QString::fromLatin1(query)));
}
